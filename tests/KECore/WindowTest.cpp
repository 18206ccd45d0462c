/*
 * Runs the engine in a real window and compares what the platform layer, SDL and the engine's own
 * window record say about size, position, title and cursor. Each test builds an EngineRun and
 * asserts that it started before asking anything of the window. Tests that need frames register
 * state 1, attach their check or capture to frame 0, make the state initial and only then run a
 * frame. The cursor tests warp the real pointer in screen coordinates and expect client
 * coordinates back.
 */
#include "EngineHarness.h"
#include "EngineState.h"
#include "KEGraphicsOGL.h"
#include "KEWindow.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Asks SDL for the title of the window that owns the current GL context, so it is independent of
// engineWindow.windowTitle. Without such a window the placeholder makes the comparison fail
// instead of building a string from null.
std::string CurrentWindowTitle()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    return window != nullptr ? SDL_GetWindowTitle(window) : "<no window>";
}

TEST(WindowTest, ClientAreaHasTheRequestedSizeAtOneHundredOneHundred)
{
    EngineRun run(800, 600);
    ASSERT_TRUE(run.started());
    int width = 0;
    int height = 0;
    PlatformGetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    int x = 0;
    int y = 0;
    PlatformGetWindowPosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(engineWindow.windowOpen);
    EXPECT_EQ(CurrentWindowTitle(), "Beatmire");
}

TEST(WindowTest, NullTitleKeepsTheEngineName)
{
    EngineRun run(640, 480, nullptr);
    ASSERT_TRUE(run.started());
    EXPECT_STREQ(engineWindow.windowTitle, "Kiln Engine");
    EXPECT_EQ(CurrentWindowTitle(), "Kiln Engine");
}

TEST(WindowTest, TheMainLoopRefreshesTheClientSizeEveryFrame)
{
    EngineRun run(640, 480);
    ASSERT_TRUE(run.started());
    RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Deliberately wrong sizes: the check at frame 0 can pass only if the loop has written 640 by
    // 480 over them.
    engineWindow.clientWidth = 1;
    engineWindow.clientHeight = 1;
    run.at(0).check([] {
        EXPECT_EQ(engineWindow.clientWidth, 640);
        EXPECT_EQ(engineWindow.clientHeight, 480);
    });
    SetInitialState(1);
    EXPECT_EQ(run.runFrames(1), 1);
}

TEST(WindowTest, LiveCursorIsInClientPixelsAlsoOutsideTheWindow)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    PlatformSetSource(nullptr);
    struct Case {
        int screenX, screenY, clientX, clientY;
    };
    // The client area starts at 100, 100, so screen 150, 170 gives 50, 70. Left of or above it the
    // result is negative, and 700, 500 gives 600, 400, unclamped though the window is 320 by 240.
    const Case cases[] = {{150, 170, 50, 70}, {50, 60, -50, -40}, {700, 500, 600, 400}};
    for (const Case& c : cases) {
        ASSERT_EQ(SDL_WarpMouseGlobal(c.screenX, c.screenY), 0) << SDL_GetError();
        int x = 0;
        int y = 0;
        PlatformGetCursorClientPosition(&x, &y);
        EXPECT_EQ(x, c.clientX);
        EXPECT_EQ(y, c.clientY);
    }
}

// A window moved under a resting pointer (as F11 moves it) changes where the pointer is in the
// client area, although no motion reaches the window.
TEST(WindowTest, LiveCursorFollowsAWindowMovedUnderARestingPointer)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    PlatformSetSource(nullptr);
    ASSERT_EQ(SDL_WarpMouseGlobal(200, 180), 0) << SDL_GetError();
    PlatformEvent event;
    // Empties the queue so that the warp's own events are gone before the first move.
    while (PlatformPollEvent(&event)) {
    }
    struct Case {
        int windowX, windowY, clientX, clientY;
    };
    // The pointer rests at 200, 180, so each expectation is that minus the window position: 200 -
    // 250 = -50 and 180 - 200 = -20.
    const Case cases[] = {{150, 120, 50, 60}, {0, 0, 200, 180}, {250, 200, -50, -20}};
    for (const Case& c : cases) {
        PlatformSetWindowPosition(c.windowX, c.windowY);
        // The window manager's answer to the move arrives as events.
        for (int i = 0; i < 10; ++i) {
            SDL_Delay(5);
            while (PlatformPollEvent(&event)) {
            }
        }
        int x = 0;
        int y = 0;
        PlatformGetCursorClientPosition(&x, &y);
        EXPECT_EQ(x, c.clientX) << "window at " << c.windowX << ", " << c.windowY;
        EXPECT_EQ(y, c.clientY) << "window at " << c.windowX << ", " << c.windowY;
    }
}

}  // namespace

namespace {

// The game starts fullscreen from its first state's init, before the first frame: that frame is
// drawn whole at the size of the display, not into the corner the window had before.
TEST(WindowTest, AFullscreenStartsFirstFrameCoversTheDisplay)
{
    EngineRun run(800, 600);
    ASSERT_TRUE(run.started());
    RegisterState(
        1, nullptr, [] { SetFullscreen(true); }, nullptr,
        [] {
            glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        },
        nullptr, nullptr);
    int desktopWidth = 0;
    int desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    run.at(0).capture();
    SetInitialState(1);
    run.runFrames(1);
    const Picture& first = run.picture(0);
    // Asserted, not expected, because the pixel reads below use the display's size as their range.
    ASSERT_EQ(first.width, desktopWidth);
    ASSERT_EQ(first.height, desktopHeight);
    EXPECT_EQ(first.at(10, 10), 0xFF00FF00u);
    EXPECT_EQ(first.at(desktopWidth - 10, desktopHeight - 10), 0xFF00FF00u);
    // Opaque green over the full area: a single pixel left undrawn would lower the count.
    EXPECT_EQ(first.count(0xFF00FF00u), desktopWidth * desktopHeight);
}

}  // namespace
