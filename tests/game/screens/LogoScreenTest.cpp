#include <gtest/gtest.h>

#include <vector>

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "objects/GameObject.h"
#include "screens/LogoScreen.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

// What each frame's update saw and left: the time of the frames so far, the logo shown and the
// state asked for next.
struct LogoFrame {
    double elapsed;
    int logo;
    GameStateId next;
};

class LogoTimeline {
public:
    // Records frames 0 .. frames-1 of the run.
    void watch(ScreenRun& run, int frames)
    {
        for (int f = 0; f < frames; ++f) {
            run.at(f).check([this] {
                elapsed += engineClock.frameTime;
                seen.push_back({elapsed, logoScreen.index, nextState});
            });
        }
    }

    // The time of the frames up to and including the first one that shows that logo (or, for
    // -1, asks for the main menu); -1 when none did.
    double timeReached(int logo) const
    {
        for (const LogoFrame& frame : seen) {
            if (logo < 0 ? frame.next == StateMainMenu : frame.logo >= logo) {
                return frame.elapsed;
            }
        }
        return -1.0;
    }

    std::vector<LogoFrame> seen;

private:
    double elapsed = 0.0;
};

TEST(LogoScreen, EachLogoShowsFourSecondsWithoutInput)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    run.at(0).frameWork(0.05);
    LogoTimeline timeline;
    timeline.watch(run, 260);
    run.runFrames(260);

    // A logo ends in the first frame whose update brings its time to four seconds; frames are
    // 0.05 s long (the very first one 1/60 s).
    const double frame = 0.05 + 1e-6;
    double first = timeline.timeReached(1);
    double second = timeline.timeReached(2);
    double menu = timeline.timeReached(-1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_GT(menu, 0);
    EXPECT_GE(first, 4.0);
    EXPECT_LT(first, 4.0 + frame);
    EXPECT_GE(second - first, 4.0 - frame);
    EXPECT_LE(second - first, 4.0 + frame);
    EXPECT_GE(menu - second, 4.0 - frame);
    EXPECT_LE(menu - second, 4.0 + frame);
    EXPECT_EQ(currentState, GameStateQuit);
    EXPECT_EQ(previousState, StateMainMenu) << "the logos lead to the main menu";
}

// Frames of 0.25 s; the first update sees 1/60 s, so the timer after frame k's update is
// 1/60 + 0.25 k: 3.52 s after frame 14, 4.02 s (the first time past four) after frame 16.
TEST(LogoScreen, SkipKeepsTheTimerRunning)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    run.at(0).frameWork(0.25);
    run.at(14).tap(KeySpace);
    LogoTimeline timeline;
    timeline.watch(run, 20);
    run.runFrames(20);

    ASSERT_EQ(timeline.seen.size(), 20u);
    EXPECT_EQ(timeline.seen[13].logo, 0);
    EXPECT_EQ(timeline.seen[14].logo, 1) << "Space at 3.5 s shows the notice page";
    EXPECT_EQ(timeline.seen[15].logo, 1);
    EXPECT_EQ(timeline.seen[16].logo, 2) << "the notice page lasts only the 0.5 s left";
    EXPECT_NEAR(timeline.timeReached(2) - timeline.timeReached(1), 0.5, 1e-9);
}

TEST(LogoScreen, SkipInTheFrameTheTimeRunsOutTurnsOnePage)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    run.at(0).frameWork(0.25);
    run.at(16).tap(MouseRight);
    LogoTimeline timeline;
    timeline.watch(run, 18);
    run.runFrames(18);

    ASSERT_EQ(timeline.seen.size(), 18u);
    EXPECT_EQ(timeline.seen[15].logo, 0);
    EXPECT_EQ(timeline.seen[16].logo, 1) << "the notice page, not straight to the game logo";
    EXPECT_EQ(timeline.seen[17].logo, 1);
}

TEST(LogoScreen, EverySkipInputAdvancesOnceWhileHeld)
{
    const uint8_t inputs[] = {KeyEscape, KeySpace, KeyEnter, MouseLeft, MouseRight};
    for (uint8_t input : inputs) {
        SCOPED_TRACE(static_cast<int>(input));
        ScreenRun run(StateLogo);
        ASSERT_TRUE(run.started());
        // Frames of 0.05 s: held for 0.6 s, longer than a keyboard's repeat delay.
        run.at(0).frameWork(0.05);
        run.at(2).press(input);
        run.at(14).release(input);
        LogoTimeline timeline;
        timeline.watch(run, 18);
        run.runFrames(18);
        ASSERT_EQ(timeline.seen.size(), 18u);
        EXPECT_EQ(timeline.seen[1].logo, 0);
        EXPECT_EQ(timeline.seen[2].logo, 1);
        EXPECT_EQ(timeline.seen[17].logo, 1) << "holding does not skip again";
    }
}

TEST(LogoScreen, SkipOnTheLastLogoLeadsToTheMainMenu)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    run.at(1).tap(KeySpace);
    run.at(3).tap(KeyEnter);
    run.at(5).tap(KeyEscape);
    std::vector<GameStateId> states;
    run.at(7).check([&] { states.push_back(currentState); });
    run.runFrames(8);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], StateMainMenu);
}

// The later pages are decoded while the first one shows; skipped to at once, each still shows its
// own image.
TEST(LogoScreen, LaterPagesShowTheirImagesHoweverSoonTheyCome)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    run.at(0).tap(KeySpace);
    run.at(2).tap(KeySpace);
    struct Page {
        int frame;
        int index;
        int width, height;
    };
    for (Page page : {Page{0, 1, 1600, 1200}, Page{2, 2, 1600, 1280}}) {
        run.at(page.frame).check([page] {
            ASSERT_EQ(logoScreen.index, page.index);
            const Texture* shown = logoScreen.objects[page.index]->texture;
            ASSERT_NE(shown, nullptr) << "page " << page.index;
            EXPECT_EQ(shown->width, page.width);
            EXPECT_EQ(shown->height, page.height);
        });
    }
    run.runFrames(3);
}

TEST(LogoScreen, WindowIsFullscreenWhenTheFirstLogoDraws)
{
    ScreenRun run(StateLogo);
    ASSERT_TRUE(run.started());
    int desktopWidth = 0;
    int desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    run.at(0).capture();
    run.runFrames(1);
    EXPECT_TRUE(settings.fullscreenOn);
    EXPECT_EQ(run.picture(0).width, desktopWidth);
    EXPECT_EQ(run.picture(0).height, desktopHeight);
}

}  // namespace
