/*
 * Checks that the real window, the engine's record of its client size and OpenGL's viewport and
 * scissor agree through resizing and fullscreen changes. ExpectWindow asks the platform for
 * position and size, while the tests read engineWindow and the GL state directly. All tests share
 * one window, so the fixture resets it around each.
 */
#include "GraphicsTestSupport.h"

#include "EngineState.h"
#include "KEGraphicsOGL.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace {

// Resetting on both sides means a test that stops while fullscreen or resized does not pass that
// state on to the next test or suite.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { ResetTestWindow(); }
    void TearDown() override { ResetTestWindow(); }
};

void ExpectWindow(int x, int y, int width, int height)
{
    int px = 0, py = 0, w = 0, h = 0;
    PlatformGetWindowPosition(&px, &py);
    PlatformGetClientSize(&w, &h);
    EXPECT_EQ(px, x);
    EXPECT_EQ(py, y);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
}

TEST_F(WindowTest, StartsWithTheRequestedClientAreaAt100100)
{
    ExpectWindow(100, 100, 800, 600);
    // Leaving fullscreen while windowed changes nothing.
    SetFullscreen(false);
    ExpectWindow(100, 100, 800, 600);
}

TEST_F(WindowTest, ClientSizeMovesTheExtentsAndTheFrameViewport)
{
    SetClientSize(1024, 768);
    EXPECT_EQ(engineWindow.clientWidth, 1024);
    EXPECT_EQ(engineWindow.clientHeight, 768);
    WindowExtents extents = GetWindowExtents();
    // The origin is the centre of the client area, so each extent is half a side: 1024 / 2 = 512
    // and 768 / 2 = 384.
    EXPECT_EQ(extents.right, 512.0f);
    EXPECT_EQ(extents.left, -512.0f);
    EXPECT_EQ(extents.top, 384.0f);
    EXPECT_EQ(extents.bottom, -384.0f);

    BeginTestFrame();
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EndTestFrame();
    const GLint expected[4] = {0, 0, 1024, 768};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(viewport[i], expected[i]);
        EXPECT_EQ(scissor[i], expected[i]);
    }
}

TEST_F(WindowTest, FullscreenCoversTheDisplayAndComesBackToTheWindow)
{
    SetClientSize(1024, 768);
    PlatformSetWindowPosition(200, 150);
    ExpectWindow(200, 150, 1024, 768);

    int desktopWidth = 0, desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    SetFullscreen(true);
    ExpectWindow(0, 0, desktopWidth, desktopHeight);
    EXPECT_EQ(engineWindow.clientWidth, desktopWidth);
    EXPECT_EQ(engineWindow.clientHeight, desktopHeight);
    // Asking for fullscreen twice must not replace the remembered window rectangle with the
    // desktop's; the return to (200, 150) below would then fail.
    SetFullscreen(true);
    ExpectWindow(0, 0, desktopWidth, desktopHeight);

    SetFullscreen(false);
    ExpectWindow(200, 150, 1024, 768);

    // A resolution chosen while fullscreen takes effect when the window comes back.
    SetFullscreen(true);
    SetFullscreen(false);
    SetClientSize(1600, 1200);
    ExpectWindow(200, 150, 1600, 1200);
}

TEST_F(WindowTest, ViewportCornersAreTruncated)
{
    BeginTestFrame();
    // Each value loses its fraction: 0.5 becomes 0, 99.9 becomes 99 and 49.9 becomes 49. The
    // scissor box must match the viewport, or drawing would be clipped to a different area.
    SetViewport(0.5f, 0.5f, 99.9f, 49.9f);
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EndTestFrame();
    const GLint expected[4] = {0, 0, 99, 49};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(viewport[i], expected[i]);
        EXPECT_EQ(scissor[i], expected[i]);
    }
}

}  // namespace
