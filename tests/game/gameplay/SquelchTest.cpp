#include "GameplayFixture.h"

#include "audio/AudioManager.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "objects/ObjectList.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// The real AudioManager over SDL's silent output, with the game's effect sounds.
class SquelchTest : public GameplayTest {
protected:
    void SetUp() override
    {
        GameplayTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audioManager.initialize());
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(savedDirectory.c_str()), 0);
        loadEffectSounds();
        ASSERT_EQ(chdir(here), 0);
        for (SoundAsset* sound : runState.effectSounds)
            ASSERT_NE(sound, nullptr);
        addObject(new slow_obstacle, "slow", 0, 0, CellWidth, CellHeight, 0, unitSquareMesh, nullptr);
        addPlayer(0.0f, 0.0f);
    }
    void TearDown() override
    {
        audioManager.stopAll();
        GameplayTest::TearDown();
    }

    // One pass with the player on the gum; the slot a new squelch started on, or null.
    ChannelSlot* squelchStarted()
    {
        ChannelSlot* before = runState.slowSoundChannel;
        const size_t playing = audioManager.getPlayingSlots().size();
        resolveInteractions();
        EXPECT_TRUE(runState.playerObject->slowed);
        runState.playerObject->slowed = false;
        if (audioManager.getPlayingSlots().size() == playing) {
            EXPECT_EQ(runState.slowSoundChannel, before);
            return nullptr;
        }
        return runState.slowSoundChannel;
    }
};

// Squelches follow one another without overlap, the slime sound twice, then flesh and slime in
// turn; stopping every sound stands for a squelch that has ended.
TEST_F(SquelchTest, SquelchesAlternateWithoutOverlap)
{
    ASSERT_NE(squelchStarted(), nullptr);
    EXPECT_FALSE(runState.slowSoundAlternate);
    EXPECT_EQ(squelchStarted(), nullptr);
    const bool alternation[] = {true, false, true, false};
    for (bool next : alternation) {
        SCOPED_TRACE(next);
        audioManager.stopAll();
        EXPECT_NE(squelchStarted(), nullptr);
        EXPECT_EQ(runState.slowSoundAlternate, next);
        EXPECT_EQ(squelchStarted(), nullptr);
    }
}

// A slot answers for the sound last started on it: once another sound has taken the last
// squelch's slot, that squelch is over, however long the new sound plays.
TEST_F(SquelchTest, ASquelchSlotHandedOutAgainDoesNotHoldBackTheNext)
{
    struct Case {
        const char* what;
        bool looped;
    };
    const Case cases[] = {{"the level music, looped, after a room change", true}, {"another effect", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelSlot* squelch = squelchStarted();
        if (!squelch) {
            audioManager.stopAll();
            squelch = squelchStarted();
        }
        ASSERT_NE(squelch, nullptr);
        audioManager.stopAll();
        ChannelSlot* other =
            c.looped ? audioManager.playLooped(runState.effectSounds[EffectShockwave], false, MusicGroup)
                     : playEffect(EffectShockwave);
        ASSERT_EQ(other, squelch) << "the next play takes the slot stopped first";
        ASSERT_TRUE(audioManager.isSlotPlaying(other));
        ChannelSlot* next = squelchStarted();
        EXPECT_NE(next, nullptr);
        EXPECT_NE(next, other);
        audioManager.stopAll();
    }
}

}  // namespace
