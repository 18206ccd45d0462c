/*
 * Holds the window's state and forwards icon, cursor and focus calls to the platform layer.
 */
#include "KEWindow.h"

#include "EngineState.h"
#include "Platform/Platform.h"

WindowState engineWindow = {"Kiln Engine", 0, 0, false};
// A read-only view of the same object, not a copy.
const WindowState& windowState = engineWindow;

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
