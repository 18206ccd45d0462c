#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The steps taken over a run of frame callbacks spaced as the intervals say, cycled.
int StepsOver(double seconds, const std::vector<double>& intervals, PlatformFramePacing& pacing, double& now)
{
    int steps = 0;
    const double end = now + seconds * 1000.0;
    for (size_t i = 0; now < end; ++i) {
        now += intervals[i % intervals.size()];
        steps += PlatformFrameStepDue(&pacing, now) ? 1 : 0;
    }
    return steps;
}

}  // namespace

TEST(FramePacing, StepsAtMostSixtyTimesASecondWhateverTheDisplay)
{
    struct Case {
        const char* display;
        std::vector<double> intervals;  // milliseconds between callbacks
        int stepsPerSecond;
    } cases[] = {
        {"50 Hz: every callback", {20.0}, 50},
        {"60 Hz", {1000.0 / 60.0}, 60},
        {"60 Hz with jitter", {15.2, 18.1, 16.4, 17.0}, 60},
        {"75 Hz", {1000.0 / 75.0}, 60},
        {"120 Hz", {1000.0 / 120.0}, 60},
        {"144 Hz", {1000.0 / 144.0}, 60},
        {"240 Hz", {1000.0 / 240.0}, 60},
    };
    for (const Case& c : cases) {
        PlatformFramePacing pacing;
        double now = 1000.0;
        int steps = StepsOver(10.0, c.intervals, pacing, now);
        EXPECT_NEAR(steps / 10.0, c.stepsPerSecond, 1.0) << c.display;
    }
}

TEST(FramePacing, AGapInTheCallbacksIsNotCaughtUp)
{
    PlatformFramePacing pacing;
    double now = 0.0;
    StepsOver(1.0, {1000.0 / 144.0}, pacing, now);
    // A tab in the background for five seconds: its first second back steps as any other.
    now += 5000.0;
    EXPECT_TRUE(PlatformFrameStepDue(&pacing, now));
    EXPECT_LE(StepsOver(1.0, {1000.0 / 144.0}, pacing, now), 61);
    // A clock that steps back (the page's clock never does; a test's may) takes no step for it.
    PlatformFramePacing backwards;
    EXPECT_TRUE(PlatformFrameStepDue(&backwards, 500.0));
    EXPECT_FALSE(PlatformFrameStepDue(&backwards, 100.0));
}
