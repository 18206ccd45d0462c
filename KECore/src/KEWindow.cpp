/*
 * Holds the window's shared state with its start-up values, and passes icon, cursor and focus
 * calls on to the platform layer.
 */
#include "KEWindow.h"

#include "Platform/Platform.h"

const char* windowTitle = "Kiln Engine";
int clientWidth = 0;
int clientHeight = 0;
bool windowOpen = false;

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
