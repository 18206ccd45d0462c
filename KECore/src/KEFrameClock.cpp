/*
 * Holds the engine's frame timing, which other code reads through a const reference, and wraps the
 * platform's counter and calendar.
 */
#include "KEFrameClock.h"

#include "EngineState.h"
#include "Platform/Platform.h"

FrameClock engineClock = {0.0, 0.0, 1.0 / 60.0, 60.0, 60.0, 0};
const FrameClock& frameClock = engineClock;

double ReadClockSeconds()
{
    uint64_t count = PlatformPerformanceCounter();
    uint64_t frequency = PlatformPerformanceFrequency();
    // Splitting off whole seconds keeps a huge count from being rounded before the division.
    return static_cast<double>(count % frequency) / static_cast<double>(frequency) +
           static_cast<double>(count / frequency);
}

int64_t ReadCalendarTime()
{
    return PlatformCalendarTime();
}

void ResetFrameClock()
{
    engineClock.maxFrameRate = 60.0;
    engineClock.frameRate = 60.0;
    engineClock.frameTime = 1.0 / 60.0;
    engineClock.frameCount = 0;
}
