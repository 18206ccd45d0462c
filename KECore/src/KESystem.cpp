/*
 * Brings the engine core up in order of dependence (platform, window, graphics, then debug UI and
 * frame clock) and takes it down again. The first step that fails is reported on standard error
 * and ends the start.
 */
#include "KESystem.h"

#include "EngineState.h"
#include "KEDebugUI.h"
#include "KEFrameClock.h"
#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <cstdio>

namespace {

// The window's top-left corner on the screen.
constexpr int WindowX = 100;
constexpr int WindowY = 100;

}  // namespace

bool SystemInit(const char* title, int width, int height)
{
    // Only the pointer is kept, so the caller's string must stay alive; null keeps the default
    // title.
    if (title != nullptr) {
        engineWindow.windowTitle = title;
    }
    engineWindow.clientWidth = width;
    engineWindow.clientHeight = height;

    if (!PlatformInit()) {
        ReportStartupFailure("the platform layer did not start", SystemLastError());
        return false;
    }
    ClearInput();
    ResetGamepads();
    if (!PlatformCreateWindow(engineWindow.windowTitle, WindowX, WindowY, width, height)) {
        ReportStartupFailure("the window could not be created", nullptr);
        return false;
    }
    // RunFrame asks to quit once this is false.
    engineWindow.windowOpen = true;
    if (!GraphicsInit()) {
        ReportStartupFailure("no OpenGL 3.3 context could be made for the window", nullptr);
        return false;
    }
    DebugUIInit();
    ResetFrameClock();
    return true;
}

void SystemExit()
{
    // PlatformShutdown comes last, since it deletes the OpenGL context and the window.
    DebugUIShutdown();
    GraphicsShutdown();
    ResetGamepads();
    PlatformShutdown();
}

void ReportStartupFailure(const char* what, const char* why)
{
    // A null or empty reason drops the parentheses.
    if (why != nullptr && why[0] != '\0') {
        std::fprintf(stderr, "%s could not start: %s (%s)\n", engineWindow.windowTitle, what, why);
    } else {
        std::fprintf(stderr, "%s could not start: %s\n", engineWindow.windowTitle, what);
    }
}

bool SystemInBrowser()
{
    return PlatformInBrowser();
}
