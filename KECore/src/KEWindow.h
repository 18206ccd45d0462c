#pragma once
// The one game window and the engine core's start and end: SystemInit creates the window and
// through GraphicsInit its OpenGL context, SystemUpdate pumps its events once per frame and
// updates input and gamepads, SystemExit shuts the core down.

extern const char* windowTitle;
// Client-area size in pixels, refreshed at the start of every frame.
extern int clientWidth;
extern int clientHeight;
// True from window creation until the user asks to close it.
extern bool windowOpen;

// False when the window or the graphics start-up fails.
bool SystemInit(const char* title, int width, int height);
void SystemUpdate();
void SystemExit();
