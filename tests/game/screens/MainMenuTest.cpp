/*
 * Drives the main menu and the screens it opens with simulated clicks and keys, and listens to its
 * music through the captured audio output. Input and callbacks are booked by frame number before
 * runFrames plays them, and the callbacks note states, textures or sample positions in locals for
 * the comparison afterwards. The test of the exit question goes through viewNow, which reduces the
 * menu and its confirmation to three flags. In the audio tests the capture starts before the run,
 * so sample 0 lies ahead of the menu's first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioCapture.h"
#include "GameStates.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "ScreenRun.h"
#include "audio/AudioManager.h"
#include "objects/GameObject.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

// The values index mainMenu.buttons, so their order has to match the order in which the menu fills
// that array.
enum { Instructions, Play, Exit, Options, Fullscreen, Credits };

TEST(MainMenu, ButtonsLeadToTheirScreens)
{
    const struct {
        int button;
        GameStateId state;
    } cases[] = {
        {Play, StateLevel},
        {Instructions, StateHowToPlay},
        {Credits, StateCredits},
        {Options, StateOptions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ScreenRun run(StateMainMenu);
        ASSERT_TRUE(run.started());
        run.clickOn(3, mainMenu.buttons[c.button]);
        GameStateId during = 0;
        GameStateId after = 0;
        // The state changes between frames: in the frame of the click the menu is still current,
        // two frames later the new screen is.
        run.at(3).check([&] { during = currentState; });
        run.at(5).check([&] { after = currentState; });
        run.runFrames(6);
        EXPECT_EQ(during, StateMainMenu);
        EXPECT_EQ(after, c.state);
    }
}

TEST(MainMenu, FullscreenButtonTogglesAndSwapsItsIcon)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    run.clickOn(3, mainMenu.buttons[Fullscreen]);
    Texture* before = nullptr;
    Texture* clicked = nullptr;
    Texture* next = nullptr;
    run.at(2).check([&] { before = mainMenu.buttons[Fullscreen]->texture; });
    run.at(3).check([&] { clicked = mainMenu.buttons[Fullscreen]->texture; });
    run.at(4).check([&] { next = mainMenu.buttons[Fullscreen]->texture; });
    run.runFrames(5);
    EXPECT_TRUE(settings.fullscreenOn);
    EXPECT_EQ(clicked, before) << "the icon follows on the next update";
    EXPECT_NE(next, before);
}

// Escape leaves each screen the menu leads to for the menu again, from any page.
TEST(MainMenu, EscapeBacksOutOfTheScreensItLeadsTo)
{
    for (GameStateId state : {StateOptions, StateHowToPlay, StateCredits}) {
        SCOPED_TRACE(state);
        ScreenRun run(state);
        ASSERT_TRUE(run.started());
        // Space must not leave the screen, whatever it does to the page: the check in frame 4
        // still expects the same state, even though Escape is tapped in that frame.
        run.at(2).tap(KeySpace);
        run.at(4).tap(KeyEscape);
        GameStateId before = 0;
        GameStateId after = 0;
        run.at(4).check([&] { before = currentState; });
        run.at(5).check([&] { after = currentState; });
        run.runFrames(6);
        EXPECT_EQ(before, state);
        EXPECT_EQ(after, StateMainMenu);
    }
}

// A click shorter than a frame, as a touchpad's tap sends it: the press and the release reach the
// window between two frames, and the button acts once. The same on the options' volume arrows.
TEST(MainMenu, ClicksShorterThanAFrameAct)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    run.pointAt(3, mainMenu.buttons[Options]).press(MouseLeft).release(MouseLeft);
    run.pointAt(6, optionsScreenView.optionControls[OptionMusicDown]).press(MouseLeft).release(MouseLeft);
    GameStateId afterClick = 0;
    int levelAfterArrow = -1;
    run.at(4).check([&] { afterClick = currentState; });
    run.at(8).check([&] { levelAfterArrow = settings.musicLevel; });
    run.runFrames(9);
    EXPECT_EQ(afterClick, StateOptions);
    EXPECT_EQ(levelAfterArrow, 9);
}

struct MenuView {
    // True when the background is visible and each button is visible, active and alive, so one
    // button out of action is enough for false.
    bool menuShown;
    bool confirmShown;
    bool quitAsked;
};

MenuView viewNow()
{
    bool menu = mainMenu.background->visible;
    for (GameObject* button : mainMenu.buttons) {
        menu = menu && button->visible && button->active && button->alive;
    }
    bool confirm = mainMenu.exitConfirm.background->visible;
    for (GameObject* button : {mainMenu.exitConfirm.yes, mainMenu.exitConfirm.no}) {
        confirm = confirm && button->visible && button->active && button->alive;
    }
    // Reads nextState, not currentState, so the request is seen in the frame that makes it, before
    // the switch.
    return {menu, confirm, nextState == GameStateQuit};
}

TEST(MainMenu, ExitAsksFirstAndNoReturns)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    std::vector<MenuView> views(12);
    for (int f = 0; f < 12; ++f) {
        // The vector has its full size beforehand, so a callback can write its own slot; f is
        // captured by value because the loop variable is gone when runFrames makes the call.
        run.at(f).check([&views, f] { views[f] = viewNow(); });
    }
    run.clickOn(2, mainMenu.buttons[Exit]);
    run.at(4).tap(KeyEscape);
    // Where the gear was: the hidden menu buttons do not act while the confirmation shows.
    run.clickAt(6, Vec2(280.0f, 250.0f));
    run.clickOn(8, mainMenu.exitConfirm.no);
    GameStateId stateAtEnd = 0;
    run.at(11).check([&] { stateAtEnd = currentState; });
    run.runFrames(12);

    EXPECT_TRUE(views[1].menuShown);
    EXPECT_FALSE(views[1].confirmShown);
    // The confirmation is up in frame 2, the very frame of the click on exit, and still up in
    // frame 8, the frame of the click on no, which shows its effect in frame 9.
    for (int f = 2; f <= 8; ++f) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(views[f].menuShown);
        EXPECT_TRUE(views[f].confirmShown) << "open from the click that asked, Escape does nothing";
        EXPECT_FALSE(views[f].quitAsked);
    }
    EXPECT_TRUE(views[9].menuShown) << "no returns to the menu";
    EXPECT_FALSE(views[9].confirmShown);
    EXPECT_FALSE(mainMenu.exitConfirmOpen);
    EXPECT_EQ(stateAtEnd, StateMainMenu);
}

TEST(MainMenu, YesQuits)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    run.clickOn(2, mainMenu.buttons[Exit]);
    run.clickOn(4, mainMenu.exitConfirm.yes);
    // 100 is only an upper limit. The click lands in frame 4, the fifth frame counted from 0, so
    // runFrames returns 5.
    int frames = run.runFrames(100);
    EXPECT_EQ(frames, 5) << "the program ends after the frame of the click";
    EXPECT_EQ(currentState, GameStateQuit);
    EXPECT_EQ(previousState, StateMainMenu);
}

// The menu music, heard through the audio output: playing in the menu, silent in the options,
// back from its start in the menu at the level the options chose. Both stretches of the music
// are taken at the same time after the menu started it, so they hold the same notes.
TEST(MainMenu, MusicPlaysInTheMenuOnlyAtTheMusicLevel)
{
    AudioCapture capture;
    ASSERT_TRUE(capture.start());
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    const int64_t skip = AudioCapture::framesFor(0.2);
    const int64_t stretch = AudioCapture::framesFor(1.0);
    int64_t firstEntry = 0;
    int64_t secondEntry = 0;
    double menuLevel = -1;
    double optionsLevel = -1;
    double halfLevel = -1;
    // The sample position at the menu's first frame. Frame 23 takes the same mark for the second
    // visit, so equal offsets from the two marks hit the same part of the music.
    run.at(0).check([&] { firstEntry = capture.framesWritten(); });
    run.at(3).check([&] {
        // The stretch runs from 0.2 s to 1.2 s after the mark; the wait makes sure the output has
        // been written that far, however quick the frames were.
        ASSERT_TRUE(capture.waitForFrames(firstEntry + skip + stretch));
        EXPECT_TRUE(capture.measure(firstEntry + skip, stretch, &menuLevel));
    });
    run.clickOn(5, mainMenu.buttons[Options]);
    run.at(9).check([&] { EXPECT_TRUE(capture.measureAfter(0.4, &optionsLevel)); });
    // Music from 10 down to 5, then back to the menu.
    for (int i = 0; i < 5; ++i) {
        run.clickOn(11 + 2 * i, optionsScreenView.optionControls[OptionMusicDown]);
    }
    run.clickOn(22, optionsScreenView.toMenu);
    run.at(23).check([&] {
        EXPECT_EQ(currentState, StateMainMenu);
        secondEntry = capture.framesWritten();
    });
    run.at(26).check([&] {
        ASSERT_TRUE(capture.waitForFrames(secondEntry + skip + stretch));
        EXPECT_TRUE(capture.measure(secondEntry + skip, stretch, &halfLevel));
    });
    run.runFrames(27);

    EXPECT_EQ(settings.musicLevel, 5);
    EXPECT_GT(menuLevel, 0.02) << "the menu music is heard";
    EXPECT_LT(optionsLevel, 0.001) << "leaving the menu stops the music";
    // The ratio makes the result independent of how loud the music itself is: level 5 of 10 gives
    // half, and 0.42 to 0.58 passes.
    EXPECT_NEAR(halfLevel / menuLevel, 0.5, 0.08) << "the music follows its level";
}

TEST(MainMenu, MusicLevelZeroIsSilentFromTheStart)
{
    AudioCapture capture;
    ASSERT_TRUE(capture.start());
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    settings.musicLevel = 0;
    double start = -1;
    int64_t first = 0;
    run.at(0).check([&] { first = capture.framesWritten(); });
    run.at(2).check([&] {
        ASSERT_TRUE(capture.waitForFrames(first + AudioCapture::framesFor(0.6)));
        // Begins at sample 0, ahead of the mark, so sound from before the menu's first frame is
        // included.
        EXPECT_TRUE(capture.measure(0, first + AudioCapture::framesFor(0.6), &start));
    });
    run.runFrames(3);
    // start keeps its -1 when nothing was measured, and -1 would pass the silence limit below.
    EXPECT_GE(start, 0.0);
    EXPECT_LT(start, 0.001) << "no sample of the music at full volume before the first update";
}

}  // namespace
