// The window's size, fullscreen mode and the viewport.

#include "GraphicsInternal.h"

#include "EngineState.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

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

void SetClientSize(int width, int height)
{
    if (width == engineWindow.clientWidth && height == engineWindow.clientHeight) {
        return;
    }
    FlushQuads();
    engineWindow.clientWidth = width;
    engineWindow.clientHeight = height;
    // The platform's window size is its client area; it has no frame to add.
    PlatformSetClientSize(width, height);
    UpdateWindowExtents();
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
        SetClientSize(screenWidth, screenHeight);
        PlatformSetBorderless(true);
    } else {
        SetClientSize(graphicsDevice.savedClientWidth, graphicsDevice.savedClientHeight);
        PlatformSetBorderless(false);
        PlatformSetWindowPosition(graphicsDevice.savedWindowX, graphicsDevice.savedWindowY);
    }
}

void SetViewport(float x0, float y0, float x1, float y1)
{
    FlushQuads();
    CheckGLError(__LINE__, __FILE__);
    int x = TruncateToInt(x0);
    int y = TruncateToInt(y0);
    int width = TruncateToInt(x1 - x0);
    int height = TruncateToInt(y1 - y0);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    CheckGLError(__LINE__, __FILE__);
}
