/*
 * Checks the player's damage, tint and stun rules by calling takeDamage or stun directly and then
 * stepping updateObjects, where one call counts as a sixtieth of a second. Results are read from
 * the player, its shield and the shared runState and nextState, so a test that loops over cases
 * resets the gameplay state before each one.
 */
#include "GameplayFixture.h"

#include "GameStates.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/ObjectList.h"

namespace {

using PlayerTest = GameplayTest;

TEST_F(PlayerTest, HitsTakeLivesOutsideTheGracePeriod)
{
    struct Case {
        const char* what;
        int32_t livesBefore;
        int32_t amount;
        float graceBefore;
        bool invulnerable;
        int32_t livesAfter;
        bool protectedAfter;
        GameStateId next;
    };
    // Lives are not held at zero: a hit of 3 with 1 left gives -2 and still loses the run.
    const Case cases[] = {
        {"a hit at five", 5, 1, 0.0f, false, 4, true, StateLevel},
        {"the last life", 1, 1, 0.0f, false, 0, true, StateLose},
        {"more than is left", 1, 3, 0.0f, false, -2, true, StateLose},
        {"within the grace period", 4, 1, 0.2f, false, 4, true, StateLevel},
        {"invulnerable", 4, 1, 0.0f, true, 4, false, StateLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the case's own values, which it would otherwise wipe. It also has to bring
        // nextState back to StateLevel after the losing cases.
        resetGameplayState();
        runState.lives = c.livesBefore;
        player* alex = addPlayer(0.0f, 0.0f);
        alex->graceTimer = c.graceBefore;
        alex->invulnerable = c.invulnerable;
        alex->takeDamage(c.amount);
        EXPECT_EQ(runState.lives, c.livesAfter);
        EXPECT_EQ(alex->graceTimer > 0.0f, c.protectedAfter);
        EXPECT_EQ(nextState, c.next);
        // Only a hit that lands starts the timers; the blocked cases keep the grace they began
        // with.
        if (c.graceBefore == 0.0f && !c.invulnerable) {
            EXPECT_EQ(alex->graceTimer, 1.5f);
            EXPECT_EQ(alex->flashTimer, 0.3f);
        }
    }
}

// While protected the player is tinted; the red overlay shows for the flash, about 0.15 s (the
// single-precision count leaves a trace after nine frames, so a tenth shows it too).
TEST_F(PlayerTest, AHitTintsThePlayerAndFlashesTheOverlay)
{
    player* alex = addPlayer(0.0f, 0.0f);
    alex->takeDamage(1);
    int flashFrames = 0;
    int tintFrames = 0;
    // 120 frames outlast the grace period of 1.5 s, or 90 frames, so both counts include the end
    // of their effect.
    for (int frame = 0; frame < 120; ++frame) {
        updateObjects();
        flashFrames += alex->hitFeedbackBox->visible ? 1 : 0;
        tintFrames += alex->modColorEnabled ? 1 : 0;
    }
    EXPECT_EQ(flashFrames, 10);
    EXPECT_EQ(tintFrames, 91);
    // The colour stays set after the tint is over; modColorEnabled is what switches off.
    EXPECT_EQ(alex->modColor, 0xFFFF4444u);
}

TEST_F(PlayerTest, AStunForcesTheShieldDownAndRestoresItWhenItEnds)
{
    for (bool raised : {true, false}) {
        SCOPED_TRACE(raised);
        resetGameplayState();
        player* alex = addPlayer(0.0f, 0.0f);
        shield* guard = addShield();
        if (!raised)
            guard->toggleShield();
        // Grace and invulnerability stop damage but must not stop a stun, so both are set here.
        alex->graceTimer = 1.0f;
        alex->invulnerable = true;
        alex->stun(0.5f);
        EXPECT_TRUE(alex->stunned);
        EXPECT_EQ(alex->stunFrames, 30);
        EXPECT_EQ(alex->shieldBeforeStun, raised);
        // A second stun neither extends nor restarts the first.
        updateObjects();
        alex->stun(2.0f);
        // One update has taken 30 to 29; a restart by the second call would have given 120.
        EXPECT_EQ(alex->stunFrames, 29);
        EXPECT_FALSE(guard->isRaised());
        // Starts at 1 for the update already made above. The limit of 100 ends the loop if the
        // stun never does.
        int frames = 1;
        while (alex->stunned && frames < 100) {
            updateObjects();
            ++frames;
            // Checked only while the stun lasts, because the update that ends it also puts the
            // shield back.
            if (alex->stunned) {
                EXPECT_FALSE(guard->isRaised()) << frames;
            }
        }
        EXPECT_EQ(frames, 30);
        EXPECT_EQ(guard->isRaised(), raised);
        EXPECT_EQ(alex->shieldRaised, raised);
        EXPECT_EQ(runState.lives, MaxLives);
    }
}

}  // namespace
