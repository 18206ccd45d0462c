// Every screen with the pad alone: the focus walks the buttons in screen order, shown as a hover,
// south presses, east goes back, left and right change an option's value; from the first logo to
// quitting.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GameStates.h"
#include "KEGamepad.h"
#include "KEStateManager.h"
#include "ScreenRun.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "screens/EndScreens.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/PadFocus.h"
#include "screens/PageScreens.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

enum { MenuHowToPlay, MenuPlay, MenuExit, MenuOptions, MenuFullscreen, MenuCredits };

// Plays the pad frame by frame: each step presses a button (the button released in the frame
// after every press) until its goal holds.
class PadPlayer {
public:
    using Step = std::function<bool(uint16_t* press)>;

    PadPlayer(ScreenRun& run, int frames) : run_(run)
    {
        PlatformPadState rest = {};
        run.at(1).plugPad(0, &rest);
        for (int f = 2; f < frames; ++f) {
            run.at(f).check([this, f] { frame(f); });
        }
    }

    // Presses the button until the goal holds.
    void press(uint16_t button, std::function<bool()> goal)
    {
        steps_.push_back([button, goal](uint16_t* press) {
            if (goal()) {
                return true;
            }
            *press = button;
            return false;
        });
    }
    // Moves the focus down until the target has it, then presses south until the goal holds.
    void choose(std::function<GameObject*()> target, std::function<bool()> goal)
    {
        steps_.push_back([this, target, goal](uint16_t* press) {
            if (goal()) {
                return true;
            }
            *press = isPadFocused(target()) ? GamepadA : GamepadDpadDown;
            moves_ += *press == GamepadDpadDown;
            return false;
        });
    }
    void check(std::function<void()> callback)
    {
        steps_.push_back([callback](uint16_t*) {
            callback();
            return true;
        });
    }
    // The steps whose goal has not been seen yet; the quit ends the run before the last is seen.
    size_t stepsLeft() const { return steps_.size() - next_; }
    int moves() const { return moves_; }

private:
    void frame(int f)
    {
        uint16_t buttons = 0;
        if (!held_ && next_ < steps_.size() && steps_[next_](&buttons)) {
            ++next_;
        }
        held_ = buttons != 0;
        PlatformPadState state = {};
        state.buttons = buttons;
        run_.at(f + 1).pad(0, &state);
    }

    ScreenRun& run_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool held_ = false;
    int moves_ = 0;
};

std::function<bool()> inState(GameStateId state)
{
    return [state] { return currentState == state; };
}

std::function<bool()> inMode(LevelMode mode)
{
    return [mode] { return currentState == StateLevel && levelState.mode == mode; };
}

TEST(PadFocus, FromTheFirstLogoToQuittingWithThePadAlone)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    PadPlayer pad(run, 3000);
    pad.press(GamepadA, inState(StateMainMenu));

    // The focus is drawn as a hover, and the cursor hides while the pad points.
    pad.choose([] { return mainMenu.buttons[MenuOptions]; },
               [] { return isPadFocused(mainMenu.buttons[MenuOptions]); });
    pad.check([] {
        EXPECT_FALSE(mainMenu.buttons[MenuOptions]->modColorEnabled);
        EXPECT_TRUE(mainMenu.buttons[MenuPlay]->modColorEnabled);
        EXPECT_FALSE(cursorObject->visible);
    });
    pad.choose([] { return mainMenu.buttons[MenuOptions]; }, inState(StateOptions));
    // Left and right on a row change its value; east leaves.
    GameObject** controls = optionsScreenView.optionControls;
    pad.choose([controls] { return controls[OptionSfxToggle]; },
               [controls] { return isPadFocused(controls[OptionSfxToggle]); });
    pad.press(GamepadDpadLeft, [] { return settings.sfxLevel == 8; });
    pad.press(GamepadDpadRight, [] { return settings.sfxLevel == 9; });
    pad.choose([controls] { return controls[OptionResolutionLeft]; },
               [controls] { return isPadFocused(controls[OptionResolutionLeft]); });
    pad.press(GamepadDpadRight, [] { return optionsScreenView.pendingResolutionIndex == 1; });
    pad.check([] {
        EXPECT_EQ(settings.sfxEnabled, true);
        EXPECT_EQ(settings.resolutionIndex, 0) << "not applied";
    });
    pad.press(GamepadB, inState(StateMainMenu));

    // Four presses of south through the pages, back at the menu; east leaves the credits.
    pad.choose([] { return mainMenu.buttons[MenuHowToPlay]; }, inState(StateHowToPlay));
    pad.press(GamepadA, inState(StateMainMenu));
    pad.choose([] { return mainMenu.buttons[MenuCredits]; }, inState(StateCredits));
    pad.press(GamepadA, [] { return creditsScreen.pages[1]->visible; });
    pad.press(GamepadB, inState(StateMainMenu));

    // The room, its pause and every view over it.
    pad.choose([] { return mainMenu.buttons[MenuPlay]; }, inState(StateLevel));
    pad.press(GamepadStart, inMode(Paused));
    pad.choose([] { return levelState.pause.buttons[PauseOptions]; }, inMode(InOptions));
    pad.press(GamepadB, inMode(Paused));
    pad.choose([] { return levelState.pause.buttons[PauseHowToPlay]; }, inMode(InHowToPlay));
    pad.press(GamepadA, [] { return levelState.pause.howToPlay.pages[1]->visible; });
    pad.press(GamepadB, inMode(Paused));
    pad.choose([] { return levelState.pause.buttons[PauseRestart]; }, inMode(ConfirmRestart));
    pad.press(GamepadB, inMode(Paused));
    pad.press(GamepadStart, inMode(Playing));
    pad.press(GamepadStart, inMode(Paused));
    pad.choose([] { return levelState.pause.buttons[PauseMainMenu]; }, inMode(ConfirmMainMenu));
    pad.choose([] { return levelState.pause.confirmation.yes; }, inState(StateMainMenu));

    // Exit, east for no, then exit and yes.
    pad.choose([] { return mainMenu.buttons[MenuExit]; }, [] { return mainMenu.exitConfirmOpen; });
    pad.press(GamepadB, [] { return !mainMenu.exitConfirmOpen; });
    pad.choose([] { return mainMenu.buttons[MenuExit]; }, [] { return mainMenu.exitConfirmOpen; });
    pad.choose([] { return mainMenu.exitConfirm.yes; }, [] { return nextState == GameStateQuit; });

    int frames = run.runFrames(3000);
    EXPECT_EQ(pad.stepsLeft(), 1u);
    EXPECT_LT(frames, 3000) << "the pad quit the game";
    EXPECT_EQ(settings.sfxLevel, 9);
    EXPECT_GT(pad.moves(), 10);
}

// South moves the end screens on as Space does; east goes back to the menu as their button does.
TEST(PadFocus, EndScreensMoveOnWithSouthAndGoBackWithEast)
{
    struct Case {
        GameStateId screen;
        uint16_t button;
        GameStateId next;
    };
    const Case cases[] = {
        {StateLose, GamepadA, StateMainMenu},
        {StateWin, GamepadA, StateCredits},
        {StateWin, GamepadB, StateMainMenu},
        {StateLose, GamepadB, StateMainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen * 100 + c.button);
        ScreenRun run(c.screen);
        ASSERT_TRUE(run.started());
        PlatformPadState rest = {};
        PlatformPadState pressed = {};
        pressed.buttons = c.button;
        run.at(1).plugPad(0, &rest);
        run.at(3).pad(0, &pressed);
        run.at(3).check([&c] { EXPECT_EQ(nextState, c.next); });
        run.runFrames(4);
    }
}

}  // namespace
