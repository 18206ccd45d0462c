/*
 * Holds the shared frame timing values and converts the platform's counter to seconds.
 */
#include "KEFrameClock.h"

#include "Platform/Platform.h"

double frameStartTime = 0.0;
double frameEndTime = 0.0;
double frameTime = 1.0 / 60.0;
double frameRate = 60.0;
double maxFrameRate = 60.0;
int32_t frameCount = 0;

double ReadClockSeconds()
{
    uint64_t count = PlatformPerformanceCounter();
    uint64_t frequency = PlatformPerformanceFrequency();
    // Count 25 at frequency 10 gives 0.5 + 2 = 2.5; the frequency must not be zero.
    return static_cast<double>(count % frequency) / static_cast<double>(frequency) +
           static_cast<double>(count / frequency);
}

int64_t ReadCalendarTime()
{
    return PlatformCalendarTime();
}

// Leaves frameStartTime and frameEndTime as they were.
void ResetFrameClock()
{
    maxFrameRate = 60.0;
    frameRate = 60.0;
    frameTime = 1.0 / 60.0;
    frameCount = 0;
}
