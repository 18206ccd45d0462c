#include <gtest/gtest.h>

#include "AudioCapture.h"
#include "GameStates.h"
#include "KEInput.h"
#include "LevelRun.h"
#include "ScreenRun.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/GameObject.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

// What the level sounds like, through the audio output: the music while playing, silence while
// paused, and after a resume what the pause's options chose.
TEST(LevelAudio, MusicPlaysOnlyWhilePlayingAndFollowsThePauseOptions)
{
    AudioCapture capture;
    ASSERT_TRUE(capture.start());
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    TestRoom room;
    room.put(13, 17, 'O').put(0, 0, 'E');
    RoomFile rooms({room});
    ASSERT_TRUE(rooms.ok());
    const double stretch = 0.3;
    double playing = -1;
    double paused = -1;
    double switchedOff = -1;
    double onWhilePaused = -1;
    double resumed = -1;
    run.at(2).check([&] { EXPECT_TRUE(capture.measureAfter(stretch, &playing)); });
    run.at(3).tap(KeyEscape);
    run.at(4).check([&] { EXPECT_TRUE(capture.measureAfter(stretch, &paused)); });
    GameObject* const& musicToggle = levelState.pause.options.optionControls[OptionMusicToggle];
    run.clickOn(5, levelState.pause.buttons[PauseOptions]);
    run.clickOn(7, musicToggle);
    run.at(9).tap(KeyEscape);
    run.at(11).tap(KeyEscape);
    run.at(12).check([&] {
        EXPECT_EQ(levelState.mode, Playing);
        EXPECT_TRUE(capture.measureAfter(stretch, &switchedOff));
    });
    run.at(13).tap(KeyEscape);
    run.clickOn(15, levelState.pause.buttons[PauseOptions]);
    run.clickOn(17, musicToggle);
    run.at(18).check([&] { EXPECT_TRUE(capture.measureAfter(stretch, &onWhilePaused)); });
    run.at(19).tap(KeyEscape);
    run.at(21).tap(KeyEscape);
    run.at(22).check([&] {
        EXPECT_EQ(levelState.mode, Playing);
        EXPECT_TRUE(capture.measureAfter(stretch, &resumed));
    });
    run.runFrames(23);

    EXPECT_GT(playing, 0.02) << "the level music is heard";
    EXPECT_LT(paused, 0.001) << "silent while paused";
    EXPECT_LT(switchedOff, 0.001) << "switched off in the pause, silent after resuming";
    EXPECT_LT(onWhilePaused, 0.001) << "switched on again, still silent until the game resumes";
    EXPECT_GT(resumed, 0.02);
}

// Notes sent back and enemies hit play their effects; with the effects switched off none of them
// is heard, not even for the moment between a sound's start and the next volume update.
TEST(LevelAudio, SwitchedOffEffectsAreNeverHeard)
{
    for (bool effectsOn : {true, false}) {
        SCOPED_TRACE(effectsOn);
        AudioCapture capture;
        ASSERT_TRUE(capture.start());
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        settings.sfxEnabled = effectsOn;
        settings.musicEnabled = false;
        // An enemy to the right of Alex, who holds the shield towards it.
        TestRoom room;
        room.put(13, 10, 'O').put(13, 20, 'E');
        RoomFile rooms({room});
        ASSERT_TRUE(rooms.ok());
        run.pointAt(1, cellCentre(13, 30));
        int64_t start = 0;
        double level = -1;
        run.at(0).check([&] { start = capture.framesWritten(); });
        run.at(399).check([&] {
            const int64_t now = capture.framesWritten() + AudioCapture::framesFor(0.4);
            ASSERT_TRUE(capture.waitForFrames(now));
            EXPECT_TRUE(capture.measure(start, now - start, &level));
        });
        run.runFrames(400);
        EXPECT_GT(runState.shieldCharge, 0) << "notes were caught and sent back";
        if (effectsOn) {
            EXPECT_GT(level, 0.001);
        } else {
            EXPECT_GE(level, 0.0);
            EXPECT_LT(level, 0.0001);
        }
    }
}

}  // namespace
