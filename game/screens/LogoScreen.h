#pragma once
// The three logos shown at start-up, each for LogoDuration or until skipped; then the main menu.
// Its init switches the window to fullscreen, which is how the game starts fullscreen.

struct GameObject;

constexpr double LogoDuration = 4.0;

// Which logo shows (0..2) and the time since the last timed advance. Not reset by init: the
// logo screen runs once per program run.
struct LogoScreenState {
    int index = 0;
    double timer = 0.0;
    GameObject* objects[3] = {};
};
extern LogoScreenState logoScreen;

void logoLoad();
void logoInit();
void logoUpdate();
void logoUnload();
