#pragma once
// The engine's input, window and clock state, which the engine's modules write and the game reads
// through the read-only references of KEInput.h, KEWindow.h and KEFrameClock.h (whose structs
// these are). Tests and benchmarks that stand in for the engine's own updates write it here too.

struct InputState;
struct WindowState;
struct FrameClock;

extern InputState engineInput;
extern WindowState engineWindow;
extern FrameClock engineClock;
