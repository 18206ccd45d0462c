#pragma once
// The one game window: its title, its client area's size, fullscreen, whether it is still open,
// its icon, the system's pointer over it and its focus. SystemInit creates it; the main loop's
// event pump closes it.

#include <cstdint>

struct WindowState {
    const char* windowTitle;
    // Client-area size in pixels, refreshed at the start of every frame.
    int clientWidth;
    int clientHeight;
    // True from window creation until the user asks to close it.
    bool windowOpen;
};

// The engine keeps it; the game only reads it.
extern const WindowState& windowState;

// Half the client area around its centre.
struct WindowExtents {
    float top;
    float right;
    float bottom;
    float left;
};

// The size and fullscreen calls are carried out by the renderer, which first draws what it has
// queued at the old size.
void UpdateWindowExtents();
WindowExtents GetWindowExtents();
void SetClientSize(int width, int height);
// Borderless over the window's display; the display mode never changes.
void SetFullscreen(bool on);

// The window's icon: 0xAARRGGBB pixels, rows top to bottom. A later icon replaces an earlier one.
void SetWindowIcon(const uint32_t* pixels, int width, int height);
// The system's mouse pointer over the window; the game draws its own.
void ShowSystemCursor(bool show);
// The game window has the keyboard focus; false while another window (or none) has it.
bool WindowHasFocus();
