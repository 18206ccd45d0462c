/*
 * Runs the engine's main loop for a few frames under a harness and checks the order of the state
 * callbacks, how nextState leads to a switch, a restart or a quit, and what the frame clock and
 * its limiter do. The logged states append their calls to one shared log, and a plan per state
 * says when it sets nextState. Checks queued with run.at look at the globals while the loop runs;
 * the log is compared after runFrames returns. Log and plans are globals, so the fixture resets
 * them before each of its tests.
 */
#include "EngineHarness.h"
#include "EngineState.h"
#include "KEStateManager.h"
#include "KEWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

// The states of these tests write what is called into one log, and switch when planned.
Log calls;
// The tests fill this as {frame, next}, so the order of the first two members matters. Frames
// count from 0, so the default of -1 matches none and an unplanned state stays where it is.
struct Plan {
    int frame = -1;  // the frame in which update sets nextState
    GameStateId next = 0;
    bool initSetsNext = false;  // the next init sets nextState instead
    GameStateId nextFromInit = 0;
};
// Indexed by state id: the size must stay above the highest LoggedState id, here 3.
Plan plans[4];

// Each id gets its own set of static functions, so callbacks without parameters still know which
// state they belong to.
template <int S> struct LoggedState {
    // Within this struct the name Log means this function and hides the vector type above.
    static void Log(const char* what) { calls.push_back("S" + std::to_string(S) + "." + what); }
    static void Load() { Log("load"); }
    static void Init()
    {
        Log("init");
        if (plans[S].initSetsNext) {
            // Cleared on first use, so that a later init of the same state does not switch again.
            plans[S].initSetsNext = false;
            nextState = plans[S].nextFromInit;
        }
    }
    static void Update()
    {
        Log("update");
        // Equality makes the plan fire in one frame only. A state that is not current in that
        // frame misses its plan, and one that is restarted or entered again later does not repeat
        // it.
        if (engineClock.frameCount == plans[S].frame) {
            nextState = plans[S].next;
        }
    }
    static void Free() { Log("free"); }
    static void Unload() { Log("unload"); }
    // The callback between update and free is left null, so it has no entry in the expected logs.
    static void Register() { RegisterState(S, Load, Init, Update, nullptr, Free, Unload); }
};

// Fills every slot of a second registration; a single "other" in the log would show that it had
// replaced the first.
void Other()
{
    calls.push_back("other");
}

class MainLoopTest : public ::testing::Test {
protected:
    // The member run is constructed before this body, so the engine exists by the time the states
    // are registered.
    MainLoopTest()
    {
        calls.clear();
        for (Plan& p : plans) {
            p = Plan();
        }
        LoggedState<1>::Register();
        LoggedState<2>::Register();
        LoggedState<3>::Register();
    }
    EngineRun run{320, 240};
};

TEST_F(MainLoopTest, FirstRegistrationOfAnIdWins)
{
    ASSERT_TRUE(run.started());
    RegisterState(1, Other, Other, Other, Other, Other, Other);
    SetInitialState(1);
    EXPECT_EQ(run.runFrames(2), 2);
    // The closing free and unload come from the end of the run: runFrames leaves the loop through
    // the quit state, as the next check shows.
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.update", "S1.free", "S1.unload"}));
    EXPECT_EQ(currentState, GameStateQuit);
}

TEST_F(MainLoopTest, SwitchRunsFreeUnloadThenLoadInitAfterTheFrame)
{
    ASSERT_TRUE(run.started());
    // The update of frame 1 asks for state 2, but that frame still belongs to state 1. Of four
    // frames, 0 and 1 update S1, and 2 and 3 update S2.
    plans[1] = {1, 2};
    run.at(1).check([] { EXPECT_EQ(currentState, 1); });
    run.at(2).check([] {
        EXPECT_EQ(currentState, 2);
        EXPECT_EQ(previousState, 1);
    });
    SetInitialState(1);
    run.runFrames(4);
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.update", "S1.free", "S1.unload", "S2.load",
                          "S2.init", "S2.update", "S2.update", "S2.free", "S2.unload"}));
}

TEST_F(MainLoopTest, NextStateSetToTheCurrentIdChangesNothing)
{
    ASSERT_TRUE(run.started());
    // nextState equal to the current id means "stay", so asking for it causes no free and no new
    // init. Reloading a state in place takes GameStateRestart instead.
    plans[1] = {0, 1};
    SetInitialState(1);
    run.runFrames(2);
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.update", "S1.free", "S1.unload"}));
}

TEST_F(MainLoopTest, RestartRunsFreeAndInitOnly)
{
    ASSERT_TRUE(run.started());
    plans[1] = {1, GameStateRestart};
    // By frame 2 the loop has replaced the restart value in nextState with the real id; left
    // there, it would restart the state after every frame.
    run.at(2).check([] {
        EXPECT_EQ(nextState, 1);
        EXPECT_EQ(currentState, 1);
        EXPECT_EQ(previousState, 1);
    });
    SetInitialState(1);
    run.runFrames(4);
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.update", "S1.free", "S1.init", "S1.update",
                          "S1.update", "S1.free", "S1.unload"}));
}

TEST_F(MainLoopTest, AnInitThatSetsNextStateRunsNoFrame)
{
    ASSERT_TRUE(run.started());
    plans[1] = {0, 2};
    plans[2].initSetsNext = true;
    plans[2].nextFromInit = 3;
    // State 2 is loaded, initialised, freed and unloaded between frames 0 and 1 without an update,
    // yet it still counts as the previous state.
    run.at(1).check([] {
        EXPECT_EQ(currentState, 3);
        EXPECT_EQ(previousState, 2);
    });
    SetInitialState(1);
    run.runFrames(3);
    EXPECT_EQ(calls,
              (Log{"S1.load", "S1.init", "S1.update", "S1.free", "S1.unload", "S2.load", "S2.init", "S2.free",
                   "S2.unload", "S3.load", "S3.init", "S3.update", "S3.update", "S3.free", "S3.unload"}));
}

TEST_F(MainLoopTest, AnUnregisteredIdKeepsTheCallbacksOfTheStateLeft)
{
    ASSERT_TRUE(run.started());
    plans[1] = {0, 99};
    // The id changes to 99 although nothing is registered for it. S1's callbacks stay in place, so
    // S1 is unloaded, then loaded and initialised again, and updates frame 1 under the id 99.
    run.at(1).check([] {
        EXPECT_EQ(currentState, 99);
        EXPECT_EQ(previousState, 1);
    });
    SetInitialState(1);
    run.runFrames(2);
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.free", "S1.unload", "S1.load", "S1.init",
                          "S1.update", "S1.free", "S1.unload"}));
}

TEST_F(MainLoopTest, QuitFreesAndUnloadsTheLastStateAndReturns)
{
    ASSERT_TRUE(run.started());
    plans[1] = {1, GameStateQuit};
    SetInitialState(1);
    // Ten frames are allowed, but the quit asked for in frame 1 ends the loop after frames 0 and
    // 1.
    EXPECT_EQ(run.runFrames(10), 2);
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.update", "S1.free", "S1.unload"}));
    EXPECT_EQ(currentState, GameStateQuit);
    EXPECT_EQ(previousState, 1);
}

TEST_F(MainLoopTest, CloseRequestQuitsAfterTheFramesUpdateWhichCannotReplaceIt)
{
    ASSERT_TRUE(run.started());
    // The update of the closing frame still runs and here asks for another state: the loop quits
    // at the end of that frame all the same.
    plans[1] = {1, 2};
    run.at(1).requestClose();
    SetInitialState(1);
    EXPECT_EQ(run.runFrames(10), 2);
    EXPECT_FALSE(engineWindow.windowOpen);
    EXPECT_EQ(currentState, GameStateQuit);
    EXPECT_EQ(calls, (Log{"S1.load", "S1.init", "S1.update", "S1.update", "S1.free", "S1.unload"}));
}

TEST(FrameClockTest, EveryFrameLastsExactlyItsBudgetByDefault)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> seen;
    for (int frame = 0; frame < 3; ++frame) {
        run.at(frame).check([&] { seen.push_back(engineClock.frameTime); });
    }
    // The first frame reads the start-up values.
    run.at(0).check([] { EXPECT_EQ(engineClock.frameRate, 60.0); });
    SetInitialState(1);
    run.runFrames(3);
    EXPECT_EQ(seen, (std::vector<double>{1.0 / 60.0, 1.0 / 60.0, 1.0 / 60.0}));
    EXPECT_EQ(engineClock.frameCount, 3);
    EXPECT_TRUE(run.sleeps().empty());
}

TEST(FrameClockTest, LimiterSleepsTheTruncatedRestOnceAndNeverSpins)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // 10 ms of work leaves 6.67 ms: one sleep of 6 ms. 20 ms of work leaves nothing to sleep.
    run.at(0).frameWork(0.010);
    // Work set for one frame holds until it is changed: frame 1 also takes 10 ms and frame 3 also
    // 20 ms. Hence the two sleeps, in frames 0 and 1.
    run.at(2).frameWork(0.020);
    double shortFrame = 0.0;
    // During a frame the clock holds the length of the one before. Frame 1 reads 10 ms of work
    // plus 6 ms of sleep, 0.016 s; frame 3 reads a rate of 1 / 0.020 = 50.
    run.at(1).check([&] { shortFrame = engineClock.frameTime; });
    run.at(3).check([] { EXPECT_DOUBLE_EQ(engineClock.frameRate, 50.0); });
    SetInitialState(1);
    run.runFrames(4);

    EXPECT_NEAR(shortFrame, 0.016, 1e-12);
    ASSERT_EQ(run.sleeps().size(), 2u);
    for (const SleepCall& sleep : run.sleeps()) {
        EXPECT_EQ(sleep.milliseconds, 6u);
    }
    EXPECT_EQ(run.sleeps()[0].frame, 0);
    EXPECT_EQ(run.sleeps()[1].frame, 1);
    // Start, end, and once more after the sleep: nothing polls the clock while waiting.
    EXPECT_EQ(run.clockReads(0), 3);
    EXPECT_EQ(run.clockReads(2), 2);
    EXPECT_DOUBLE_EQ(engineClock.frameTime, 0.020);
}

TEST(FrameClockTest, ReadClockSecondsKeepsThePrecisionOfLargeCounts)
{
    // A counter of ten days at 10 MHz plus one tick: whole seconds and the fraction apart.
    struct FixedClock final : PlatformSource {
        bool pollEvent(PlatformEvent*) override { return false; }
        void cursorClientPosition(int* x, int* y) override { *x = *y = 0; }
        bool keyboardFocus() override { return true; }
        bool capsLockOn() override { return false; }
        // The ull suffixes keep the product, about 8.64e12, out of 32-bit arithmetic.
        uint64_t performanceCounter() override { return 864000ull * 10000000ull + 1; }
        uint64_t performanceFrequency() override { return 10000000; }
        int64_t calendarTime() override { return 0; }
        bool padState(int, PlatformPadState*) override { return false; }
        void sleepMilliseconds(unsigned) override {}
    } clock;
    PlatformSetSource(&clock);
    double seconds = ReadClockSeconds();
    // The clock is a local object, so the platform must let go of it before this function returns.
    PlatformSetSource(nullptr);
    // Near 864000 neighbouring doubles are about 1.2e-10 apart, so a tick of 1e-7 survives. A
    // float, with steps of 0.0625 there, would lose it.
    EXPECT_EQ(seconds, 1e-7 + 864000.0);
}

}  // namespace
