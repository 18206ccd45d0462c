#include <gtest/gtest.h>

#include <vector>

#include "GameStates.h"
#include "KEStateManager.h"
#include "ScreenRun.h"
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
        for (int f = 1; f <= 7; f += 2) {
            run.at(f).check([&] { pages.push_back(visiblePage(*c.screen)); });
        }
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
        run.pointAt(1, Vec2(0.0f, 0.0f)).press(MouseLeft);
        run.at(30).release(MouseLeft);
        int page = -2;
        run.at(31).check([&] { page = visiblePage(*c.screen); });
        run.runFrames(32);
        EXPECT_EQ(page, 1);
    }
}

}  // namespace
