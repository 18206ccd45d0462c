/*
 * Plays the how-to-play and credits screens in a ScreenRun and checks which page shows, or which
 * state is current, after scripted input. A test first queues taps, clicks and checks under frame
 * numbers, then runFrames plays them in one go. The queued checks store what they see in locals
 * captured by reference, so those locals must live until runFrames returns, and the expectations
 * come after it. The last test plays the how-to-play screen under two sets of the global key
 * bindings and compares the pictures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameStates.h"
#include "KEStateManager.h"
#include "ScreenRun.h"
#include "input/Controls.h"
#include "objects/GameObject.h"
#include "screens/PageScreens.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

struct PageCase {
    const char* name;
    GameStateId state;
    PageScreen* screen;
};

const PageCase Screens[] = {
    {"how-to-play", StateHowToPlay, &howToPlayScreen},
    {"credits", StateCredits, &creditsScreen},
};

TEST(PageScreens, FourPressesTurnThreePagesThenLeave)
{
    for (const PageCase& c : Screens) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.state);
        ASSERT_TRUE(run.started());
        std::vector<int> pages;
        std::vector<GameStateId> states;
        // Checks on odd frames sit between the taps on even ones, so frames 1, 3, 5 and 7 see
        // pages 0, 1, 2 and 3.
        for (int f = 1; f <= 7; f += 2) {
            run.at(f).check([&] { pages.push_back(visiblePage(*c.screen)); });
        }
        // Frame 7 follows the third tap and is still on the screen; frame 9 follows the fourth.
        for (int f : {7, 9}) {
            run.at(f).check([&] { states.push_back(currentState); });
        }
        run.at(2).tap(KeySpace);
        run.at(4).tap(MouseLeft);  // a click away from both buttons turns a page too
        run.at(6).tap(KeySpace);
        run.at(8).tap(KeySpace);
        run.runFrames(10);
        EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3}));
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0], c.state);
        EXPECT_EQ(states[1], StateMainMenu) << "the fourth press leaves";
    }
}

TEST(PageScreens, BackButtonLeavesFromAnyPage)
{
    for (const PageCase& c : Screens) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.state);
        ASSERT_TRUE(run.started());
        // Turns to the second page first, so that the button is not tried on the page the screen
        // opens with.
        run.at(2).tap(KeySpace);
        run.clickOn(4, c.screen->menuButton);
        GameStateId after = 0;
        run.at(6).check([&] { after = currentState; });
        run.runFrames(7);
        EXPECT_EQ(after, StateMainMenu);
    }
}

TEST(PageScreens, ClickOnTheFullscreenButtonAlsoTurnsThePage)
{
    for (const PageCase& c : Screens) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.state);
        ASSERT_TRUE(run.started());
        run.clickOn(2, c.screen->fullscreenButton);
        // No page expected here is -2, so a check that did not run fails the test.
        int page = -2;
        run.at(3).check([&] { page = visiblePage(*c.screen); });
        run.runFrames(4);
        EXPECT_TRUE(settings.fullscreenOn);
        EXPECT_EQ(page, 1);
    }
}

TEST(PageScreens, HoldingTheButtonTurnsOnePage)
{
    for (const PageCase& c : Screens) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.state);
        ASSERT_TRUE(run.started());
        // Held from frame 1 to 30 and read at 31: a turn per held frame, or a second one on
        // release, would show as a page other than 1.
        run.pointAt(1, Vec2(0.0f, 0.0f)).press(MouseLeft);
        run.at(30).release(MouseLeft);
        int page = -2;
        run.at(31).check([&] { page = visiblePage(*c.screen); });
        run.runFrames(32);
        EXPECT_EQ(page, 1);
    }
}

}  // namespace

// The controls page shows the keys as bound, in the boxes the page leaves empty for them; they
// are there while the page is and gone with it.
TEST(PageScreens, TheControlsPageShowsTheKeysAsBound)
{
    struct Shown {
        bool present;
        int visibleBoxes;
    };
    // An ASSERT inside this lambda only leaves the lambda; a run that fails to start leaves its
    // list empty, which the size check of 3 below catches.
    auto play = [](const ControlBindings& bindings, std::vector<Shown>& shown, Picture& page) {
        controlBindings = bindings;
        ScreenRun run(StateHowToPlay);
        ASSERT_TRUE(run.started());
        auto note = [&] {
            int visible = 0;
            for (const KeyBox& box : howToPlayScreen.boundKeys) {
                // The present flag is tested first, so the box and name pointers are not followed
                // while the boxes are absent.
                visible += howToPlayScreen.boundKeysPresent && box.box->visible && box.name->visible;
            }
            shown.push_back({howToPlayScreen.boundKeysPresent, visible});
        };
        run.at(1).check(note);
        run.at(2).tap(KeySpace);
        run.at(3).check(note).capture();
        run.at(4).tap(KeySpace);
        run.at(5).check(note);
        run.runFrames(6);
        page = run.picture(3);
    };
    std::vector<Shown> asDefault;
    std::vector<Shown> asRebound;
    Picture defaultPage;
    Picture reboundPage;
    play(DefaultBindings, asDefault, defaultPage);
    ControlBindings rebound = DefaultBindings;
    bindInput(rebound, BindWalkUp, keyInput('K'));
    play(rebound, asRebound, reboundPage);
    // The bindings are global and would otherwise stay rebound for later tests.
    controlBindings = DefaultBindings;

    for (const std::vector<Shown>* shown : {&asDefault, &asRebound}) {
        ASSERT_EQ(shown->size(), 3u);
        EXPECT_FALSE((*shown)[0].present) << "the first page";
        EXPECT_TRUE((*shown)[1].present);
        EXPECT_EQ((*shown)[1].visibleBoxes, BoundKeyCount);
        EXPECT_FALSE((*shown)[2].present) << "the third page";
    }
    // In the 800 x 600 window: the walk-up box (world -228, 183.5) shows K instead of W, the
    // shield's box (world -230, 47.5) is the same.
    auto differing = [&](int cx, int cy) {
        // Counts differing pixels in the 51 x 21 rectangle around the centre.
        int count = 0;
        for (int y = cy - 10; y <= cy + 10; ++y) {
            for (int x = cx - 25; x <= cx + 25; ++x) {
                count += defaultPage.at(x, y) != reboundPage.at(x, y);
            }
        }
        return count;
    };
    // World to window: x = 400 - 228 = 172 and y = 300 - 183.5, cut to 116; likewise 170 and 252
    // for the shield.
    EXPECT_GT(differing(172, 116), 20);
    EXPECT_EQ(differing(170, 252), 0);
}
