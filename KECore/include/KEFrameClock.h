#pragma once
// The frame clock: when the current frame started and ended, how long the last one took, and
// how many have run. The main loop keeps it; everything that moves with time reads it.

#include <cstdint>

struct FrameClock {
    double frameStartTime;
    double frameEndTime;
    // Duration of the last completed frame in seconds, and its inverse.
    double frameTime;
    double frameRate;
    // The main loop paces its frames to this rate.
    double maxFrameRate;
    int32_t frameCount;
};

// The main loop keeps it; the game only reads it.
extern const FrameClock& frameClock;

// The performance counter in seconds, split so that large counts keep their precision.
double ReadClockSeconds();
// Seconds since the epoch: the calendar time the game seeds its random numbers with.
int64_t ReadCalendarTime();
// Sets the clock to a 60 frames per second start: no frames completed, the last one 1/60 s long.
void ResetFrameClock();
