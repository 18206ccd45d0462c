// The window's size, fullscreen mode and the viewport.

#include "GraphicsInternal.h"

#include "EngineState.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

// Puts the origin at the centre of the client area with y growing upward: a client of 800 by 600
// gives left -400, right 400, bottom -300 and top 300.
void UpdateWindowExtents()
{
    int width = 0;
    int height = 0;
    PlatformGetClientSize(&width, &height);
    graphicsDevice.extents.right = static_cast<float>(width) * 0.5f;
    graphicsDevice.extents.left = -graphicsDevice.extents.right;
    graphicsDevice.extents.top = static_cast<float>(height) * 0.5f;
    graphicsDevice.extents.bottom = -graphicsDevice.extents.top;
}

WindowExtents GetWindowExtents()
{
    return graphicsDevice.extents;
}

namespace {

// Some drivers (Mesa's software one) size the window's buffers only when a frame is presented,
// so the frame drawn right after a resize (the first frame of a fullscreen start) would land in
// the old size's corner. One black frame presented at once has the next frame drawn whole at the
// size the window now has.
void PresentBlackFrame()
{
    if (graphicsDevice.texturedProgram == 0) {
        return;
    }
    FlushQuads();
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    PlatformSwapBuffers();
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    if (scissor == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
}

void ApplyClientSize(int width, int height)
{
    FlushQuads();
    engineWindow.clientWidth = width;
    engineWindow.clientHeight = height;
    // The platform's window size is its client area; it has no frame to add.
    PlatformSetClientSize(width, height);
    UpdateWindowExtents();
}

}  // namespace

void SetClientSize(int width, int height)
{
    if (width == engineWindow.clientWidth && height == engineWindow.clientHeight) {
        return;
    }
    ApplyClientSize(width, height);
    PresentBlackFrame();
}

void SetFullscreen(bool on)
{
    if (on == graphicsDevice.fullscreen) {
        return;
    }
    FlushQuads();
    graphicsDevice.fullscreen = on;

    int screenWidth = 0;
    int screenHeight = 0;
    PlatformGetDesktopSize(&screenWidth, &screenHeight);

    if (on) {
        graphicsDevice.savedClientWidth = engineWindow.clientWidth;
        graphicsDevice.savedClientHeight = engineWindow.clientHeight;
        PlatformGetWindowPosition(&graphicsDevice.savedWindowX, &graphicsDevice.savedWindowY);
        ApplyClientSize(screenWidth, screenHeight);
        PlatformSetBorderless(true);
    } else {
        ApplyClientSize(graphicsDevice.savedClientWidth, graphicsDevice.savedClientHeight);
        PlatformSetBorderless(false);
        PlatformSetWindowPosition(graphicsDevice.savedWindowX, graphicsDevice.savedWindowY);
    }
    PresentBlackFrame();
}

void SetViewport(float x0, float y0, float x1, float y1)
{
    FlushQuads();
    CheckGLError(__LINE__, __FILE__);
    int x = TruncateToInt(x0);
    int y = TruncateToInt(y0);
    // The size is truncated from the difference of the corners, not taken between truncated
    // corners: x0 = 0.5 and x1 = 10.4 give x = 0 and a width of 9, where truncated corners would
    // give 10.
    int width = TruncateToInt(x1 - x0);
    int height = TruncateToInt(y1 - y0);
    glViewport(x, y, width, height);
    // The viewport does not bound glClear; the scissor box does while its test is enabled, so both
    // get the same rectangle.
    glScissor(x, y, width, height);
    CheckGLError(__LINE__, __FILE__);
}
