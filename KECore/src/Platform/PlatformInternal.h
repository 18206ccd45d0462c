#pragma once
// State shared by the files of the platform layer, never seen outside it.

#include <SDL.h>

// The game window; null until PlatformCreateWindow succeeds.
extern SDL_Window* platformWindow;
