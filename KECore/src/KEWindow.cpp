#include "KEWindow.h"

#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "Platform/Platform.h"

#include <cstdio>

const char* windowTitle = "Kiln Engine";
int clientWidth = 0;
int clientHeight = 0;
bool windowOpen = false;

namespace {

// The window's top-left corner on the screen.
constexpr int WindowX = 100;
constexpr int WindowY = 100;

// What the window procedure does with each event of the window.
void WindowProc(const PlatformEvent& event)
{
    switch (event.type) {
    case PlatformEventKeyDown:
        InputKeyChanged(event.code, true);
        break;
    case PlatformEventKeyUp:
        InputKeyChanged(event.code, false);
        break;
    case PlatformEventMouseDown:
        InputMouseButtonChanged(event.code, true);
        break;
    case PlatformEventMouseUp:
        InputMouseButtonChanged(event.code, false);
        break;
    case PlatformEventMouseWheel:
        InputMouseWheel(event.wheel);
        break;
    case PlatformEventClose:
        windowOpen = false;
        break;
    case PlatformEventPadAdded:
        GamepadsChanged();
        break;
    }
}

}  // namespace

void ReportStartupFailure(const char* what, const char* why)
{
    if (why != nullptr && why[0] != '\0') {
        std::fprintf(stderr, "%s could not start: %s (%s)\n", windowTitle, what, why);
    } else {
        std::fprintf(stderr, "%s could not start: %s\n", windowTitle, what);
    }
}

bool SystemInit(const char* title, int width, int height)
{
    if (title != nullptr) {
        windowTitle = title;
    }
    clientWidth = width;
    clientHeight = height;

    if (!PlatformInit()) {
        ReportStartupFailure("the platform layer did not start", PlatformLastError());
        return false;
    }
    if (!PlatformCreateWindow(windowTitle, WindowX, WindowY, width, height)) {
        ReportStartupFailure("the window could not be created", nullptr);
        return false;
    }
    windowOpen = true;
    if (!GraphicsInit()) {
        ReportStartupFailure("no OpenGL 3.3 context could be made for the window", nullptr);
        return false;
    }

    ClearInput();
    ResetGamepads();
    ResetFrameClock();
    // Sleeps on Linux are fine-grained already: there is no timer resolution to raise.
    return true;
}

void SystemUpdate()
{
    PlatformEvent event;
    while (PlatformPollEvent(&event)) {
        WindowProc(event);
    }
    UpdateInput();
    UpdateGamepads();
}

void SystemExit()
{
    GraphicsShutdown();
    ResetGamepads();
    PlatformShutdown();
}

void SetWindowIcon(const uint32_t* pixels, int width, int height)
{
    PlatformSetWindowIcon(pixels, width, height);
}

void ShowSystemCursor(bool show)
{
    PlatformShowSystemCursor(show);
}

bool WindowHasFocus()
{
    return PlatformHasKeyboardFocus();
}
