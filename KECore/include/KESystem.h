#pragma once
// The engine's start and end. What the game takes from the operating system through the engine
// is KEServices.h's.

// Starts the engine in the order of its layers: the platform, input and gamepads, the window of
// width x height titled title (null keeps the title), the renderer on it, the debug interface,
// and the main loop's frame clock. False when the platform layer, the window or the renderer
// fails, after one line on standard error (ReportStartupFailure).
bool SystemInit(const char* title, int width, int height);
// Shuts the engine down in the opposite order.
void SystemExit();

// Start-up failures end the program with one line on standard error saying what failed, and why
// when that is known (why may be null).
void ReportStartupFailure(const char* what, const char* why);

// True when the game runs in a web browser: there the page is the window (its size follows the
// page's), the browser chooses vertical sync, and there is no program to end.
bool SystemInBrowser();
