/*
 * Checks where the lose and win screens lead, when the lose screen shows its assist hint, and
 * whether its jingle obeys the effects switch. Input and callbacks are booked on a ScreenRun by
 * frame number, and runFrames then plays the frames from 0 up. The callbacks copy globals such as
 * currentState into locals that are compared afterwards. A state asked for in one frame becomes
 * current in a later one, so the checks sit after the input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioCapture.h"
#include "GameStates.h"
#include "KEStateManager.h"
#include "ScreenRun.h"
#include "gameplay/RunState.h"
#include "objects/GameObject.h"
#include "screens/EndScreens.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

enum Input { SpaceKey, ClickOnPicture, ClickOnFullscreen, ClickOnMenu };

struct EndCase {
    const char* name;
    GameStateId screen;
    Input input;
    GameStateId expected;
    // Compared with settings.fullscreenOn itself after the run, so the false rows also count on
    // fullscreen being off when a run starts.
    bool toggles;
};

TEST(EndScreens, WhereEachInputLeads)
{
    const EndCase cases[] = {
        {"lose, Space", StateLose, SpaceKey, StateMainMenu, false},
        {"lose, click anywhere", StateLose, ClickOnPicture, StateMainMenu, false},
        {"lose, click on fullscreen", StateLose, ClickOnFullscreen, StateMainMenu, true},
        {"lose, click on menu", StateLose, ClickOnMenu, StateMainMenu, false},
        {"win, Space", StateWin, SpaceKey, StateCredits, false},
        {"win, click anywhere", StateWin, ClickOnPicture, StateCredits, false},
        {"win, click on fullscreen", StateWin, ClickOnFullscreen, StateCredits, true},
        {"win, click on menu overrides the credits", StateWin, ClickOnMenu, StateMainMenu, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.screen);
        ASSERT_TRUE(run.started());
        EndScreen& screen = c.screen == StateLose ? loseScreen : winScreen;
        switch (c.input) {
        case SpaceKey:
            run.at(3).tap(KeySpace);
            break;
        case ClickOnPicture:
            // This point has to miss both buttons: on the win screen a hit on menu would end in
            // StateMainMenu instead of StateCredits, and a hit on fullscreen would turn the
            // setting on.
            run.clickAt(3, Vec2(-200.0f, 100.0f));
            break;
        case ClickOnFullscreen:
            run.clickOn(3, screen.fullscreenButton);
            break;
        case ClickOnMenu:
            run.clickOn(3, screen.menuButton);
            break;
        }
        GameStateId during = 0;
        GameStateId after = 0;
        // Frame 2 comes before the input of frame 3 and proves the screen was up; frame 5, the
        // last of the six, reads where the input led.
        run.at(2).check([&] { during = currentState; });
        run.at(5).check([&] { after = currentState; });
        run.runFrames(6);
        EXPECT_EQ(during, c.screen);
        EXPECT_EQ(after, c.expected);
        EXPECT_EQ(settings.fullscreenOn, c.toggles);
    }
}

TEST(EndScreens, HoldingSpaceWhenTheScreenOpensDoesNotLeave)
{
    for (GameStateId screen : {StateLose, StateWin}) {
        SCOPED_TRACE(screen);
        ScreenRun run(StateMainMenu);
        ASSERT_TRUE(run.started());
        // Space goes down in the frame before the switch and stays down.
        run.at(1).check([screen] { nextState = screen; });
        // No release is booked, so the key is still down in frame 20; a screen that took a held
        // key for a fresh press would have left by then.
        run.at(1).press(KeySpace);
        GameStateId after = 0;
        run.at(20).check([&] { after = currentState; });
        run.runFrames(21);
        EXPECT_EQ(after, screen);
    }
}

// The runs of one session, each ended on the lose or the win screen after so many rooms: the last
// lose screen points to the assist only after two runs in a row lost in their first room, and only
// while the assist is off.
TEST(EndScreens, TheLoseScreenPointsToTheAssistAfterTwoRunsInARowLostInTheirFirstRoom)
{
    struct Ending {
        GameStateId screen;
        int rooms;
    };
    struct Case {
        const char* what;
        std::vector<Ending> runs;
        bool assist;
        bool hint;
    };
    const Case cases[] = {
        {"one lost in its first room", {{StateLose, 1}}, false, false},
        {"two lost in their first room", {{StateLose, 1}, {StateLose, 1}}, false, true},
        {"three lost in their first room", {{StateLose, 1}, {StateLose, 1}, {StateLose, 1}}, false, true},
        {"a run lost later between them", {{StateLose, 1}, {StateLose, 3}, {StateLose, 1}}, false, false},
        {"a run won between them", {{StateLose, 1}, {StateWin, 9}, {StateLose, 1}}, false, false},
        {"two lost in their second room", {{StateLose, 2}, {StateLose, 2}}, false, false},
        {"two lost in their first room with the assist on", {{StateLose, 1}, {StateLose, 1}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenRun run(StateMainMenu);
        ASSERT_TRUE(run.started());
        settings.assist = c.assist;
        // An ending takes four frames: asked for in frame f, on screen in f + 1, sent back to the
        // menu in f + 2. Two runs start at 1 and 5 and leave frame at 9, so the check at frame - 3
        // falls in frame 6, while the last end screen shows.
        int frame = 1;
        for (const Ending& ending : c.runs) {
            run.at(frame).check([ending] {
                runState.roomsThisRun = ending.rooms;
                nextState = ending.screen;
            });
            run.at(frame + 2).check([] { nextState = StateMainMenu; });
            frame += 4;
        }
        // Starts as the opposite of the expected value: an ASSERT that fails in the callback
        // returns from the callback alone, and the comparison after the run then fails too.
        bool shown = !c.hint;
        run.at(frame - 3).check([&] {
            ASSERT_EQ(currentState, StateLose);
            ASSERT_NE(loseScreen.assistHint, nullptr);
            shown = loseScreen.assistHint->visible;
        });
        run.runFrames(frame);
        EXPECT_EQ(shown, c.hint);
    }
}

// The jingle heard through the audio output, from the first sample on.
TEST(EndScreens, LoseJingleFollowsTheEffectsSwitch)
{
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        AudioCapture capture;
        ASSERT_TRUE(capture.start());
        ScreenRun run(StateLose);
        ASSERT_TRUE(run.started());
        settings.sfxEnabled = effects;
        double level = -1;
        run.at(1).check([&] {
            // Waits for half a second of output beyond what is already written, then measures from
            // sample 0, so a short burst at the very start counts as well.
            int64_t frames = AudioCapture::framesFor(0.5);
            ASSERT_TRUE(capture.waitForFrames(capture.framesWritten() + frames));
            EXPECT_TRUE(capture.measure(0, capture.framesWritten(), &level));
        });
        run.runFrames(2);
        if (effects) {
            EXPECT_GT(level, 0.01);
        } else {
            EXPECT_LT(level, 0.0005);
        }
    }
}

}  // namespace
