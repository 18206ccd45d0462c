// The game window, its OpenGL context and message boxes.

#include "Platform.h"
#include "PlatformInternal.h"

#include <cstdio>
#include <cstring>

SDL_Window* platformWindow = nullptr;

namespace {

SDL_GLContext glContext = nullptr;

// Nobody can answer a dialog in an automated run or without a display.
bool DialogsPossible()
{
    return PlatformGetVariable("NO_DIALOGS") == nullptr && OsDialogsCanShow();
}

void WriteMessageToStandardError(const char* title, const char* text)
{
    size_t length = std::strlen(text);
    bool endsWithNewline = length > 0 && text[length - 1] == '\n';
    std::fprintf(stderr, "%s\n%s%s", title, text, endsWithNewline ? "" : "\n");
    std::fflush(stderr);
}

}  // namespace

bool PlatformCreateWindow(const char* title, int x, int y, int width, int height)
{
    // On X11 the pixel format is fixed when the window is made, so the buffers are requested
    // here: 8 bits per colour channel in a 32-bit pixel, double-buffered, and no depth buffer.
    // The renderer draws the few frames that need a depth test into a buffer of its own, and a
    // window without one lets a software rasteriser fill screen-aligned squares by its faster
    // path.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    platformWindow = SDL_CreateWindow(title, x, y, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    return platformWindow != nullptr;
}

bool PlatformCreateGLContext(int major, int minor)
{
    if (platformWindow == nullptr) {
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2 is OpenGL ES 3.0, whatever desktop version the renderer names.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    major = 3;
    minor = 0;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    if (glContext != nullptr) {
        SDL_GL_MakeCurrent(platformWindow, nullptr);
        SDL_GL_DeleteContext(glContext);
    }
    glContext = SDL_GL_CreateContext(platformWindow);
    if (glContext == nullptr) {
        return false;
    }
    return SDL_GL_MakeCurrent(platformWindow, glContext) == 0;
}

void PlatformDestroyWindow()
{
    if (glContext != nullptr) {
        SDL_GL_MakeCurrent(platformWindow, nullptr);
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    if (platformWindow != nullptr) {
        SDL_DestroyWindow(platformWindow);
        platformWindow = nullptr;
    }
}

void PlatformSwapBuffers()
{
    if (platformWindow != nullptr) {
        SDL_GL_SwapWindow(platformWindow);
    }
}

bool PlatformSetSwapInterval(int interval)
{
    // The page shows its frames at the display's refresh; SDL would make 0 a timer of its own that
    // calls the frames as fast as it can.
    if (PlatformInBrowser()) {
        return true;
    }
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void PlatformGetClientSize(int* width, int* height)
{
    int w = 0;
    int h = 0;
    if (platformWindow != nullptr) {
        SDL_GetWindowSize(platformWindow, &w, &h);
    }
    *width = w;
    *height = h;
}

void PlatformSetClientSize(int width, int height)
{
    // In the browser the window is the page's canvas, whose size follows the page.
    if (platformWindow == nullptr || PlatformInBrowser()) {
        return;
    }
    // Window managers hold a maximised window at the size of the screen.
    if ((SDL_GetWindowFlags(platformWindow) & SDL_WINDOW_MAXIMIZED) != 0) {
        SDL_RestoreWindow(platformWindow);
    }
    SDL_SetWindowSize(platformWindow, width, height);
}

void PlatformGetWindowPosition(int* x, int* y)
{
    int px = 0;
    int py = 0;
    if (platformWindow != nullptr) {
        SDL_GetWindowPosition(platformWindow, &px, &py);
    }
    *x = px;
    *y = py;
}

void PlatformSetWindowPosition(int x, int y)
{
    if (platformWindow != nullptr) {
        SDL_SetWindowPosition(platformWindow, x, y);
    }
}

namespace {

SDL_Rect WindowDisplayBounds()
{
    SDL_Rect bounds = {0, 0, 0, 0};
    int display = platformWindow != nullptr ? SDL_GetWindowDisplayIndex(platformWindow) : 0;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        SDL_GetDisplayBounds(0, &bounds);
    }
    return bounds;
}

}  // namespace

void PlatformSetBorderless(bool borderless)
{
    if (platformWindow == nullptr) {
        return;
    }
#ifdef __EMSCRIPTEN__
    WebSetFullscreen(borderless);
#else
    if (!borderless) {
        SDL_SetWindowBordered(platformWindow, SDL_TRUE);
        return;
    }
    // A frameless window laid over the whole display: the display mode never changes.
    SDL_Rect bounds = WindowDisplayBounds();
    SDL_SetWindowBordered(platformWindow, SDL_FALSE);
    SDL_SetWindowSize(platformWindow, bounds.w, bounds.h);
    SDL_SetWindowPosition(platformWindow, bounds.x, bounds.y);
    SDL_RaiseWindow(platformWindow);
#endif
}

void PlatformGetDesktopSize(int* width, int* height)
{
    SDL_Rect bounds = WindowDisplayBounds();
    *width = bounds.w;
    *height = bounds.h;
}

void PlatformSetWindowIcon(const uint32_t* pixels, int width, int height)
{
    if (platformWindow == nullptr || pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // SDL only reads the pixels while it copies them into the window's icon.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4, 0x00FF0000u,
                                 0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (surface == nullptr) {
        return;
    }
    SDL_SetWindowIcon(platformWindow, surface);
    SDL_FreeSurface(surface);
}

void PlatformShowSystemCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void PlatformMessageBox(const char* title, const char* text, PlatformMessageIcon icon, bool ownedByWindow)
{
    if (title == nullptr) {
        title = "";
    }
    if (text == nullptr) {
        text = "";
    }
    if (!DialogsPossible()) {
        WriteMessageToStandardError(title, text);
        return;
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == PlatformIconWarning) {
        flags = SDL_MESSAGEBOX_WARNING;
    } else if (icon == PlatformIconError) {
        flags = SDL_MESSAGEBOX_ERROR;
    }
    SDL_Window* owner = ownedByWindow ? platformWindow : nullptr;
    if (SDL_ShowSimpleMessageBox(flags, title, text, owner) != 0) {
        WriteMessageToStandardError(title, text);
    }
}
