#pragma once
// The engine's input, window and clock state, which the engine's modules write and the game reads
// through the read-only references of KEInput.h, KEWindow.h and KEFrameClock.h. Tests and
// benchmarks that stand in for the engine's own updates write it here too.

#include "KEFrameClock.h"
#include "KEInput.h"
#include "KEWindow.h"

extern InputState engineInput;
extern WindowState engineWindow;
extern FrameClock engineClock;
