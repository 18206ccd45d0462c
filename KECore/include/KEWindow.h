#pragma once
// The one game window and the engine core's start and end: SystemInit creates the window and
// through GraphicsInit its OpenGL context, SystemUpdate pumps its events once per frame and
// updates input and gamepads, SystemExit shuts the core down.

#include <cstdint>

extern const char* windowTitle;
// Client-area size in pixels, refreshed at the start of every frame.
extern int clientWidth;
extern int clientHeight;
// True from window creation until the user asks to close it.
extern bool windowOpen;

// False when the platform layer, the window or the graphics start-up fails.
bool SystemInit(const char* title, int width, int height);
void SystemUpdate();
void SystemExit();

// Start-up failures end the program with one line on standard error saying what failed, and why
// when that is known (why may be null).
void ReportStartupFailure(const char* what, const char* why);

// The window's icon: 0xAARRGGBB pixels, rows top to bottom. A later icon replaces an earlier one.
void SetWindowIcon(const uint32_t* pixels, int width, int height);
// The system's mouse pointer over the window; the game draws its own.
void ShowSystemCursor(bool show);
// The game window has the keyboard focus; false while another window (or none) has it.
bool WindowHasFocus();
