/*
 * Tests what a game reads of keys, mouse buttons, wheel and cursor, frame by frame. Apart from the
 * test that calls the input functions directly, each test scripts input with run.at, adds checks
 * that read the engine's input in chosen frames, and then runs the frames. Key and button readings
 * are gathered into a string with one letter per frame, so an expected value such as "-TDD--" is a
 * timeline that starts at frame 0.
 */
#include "EngineHarness.h"
#include "EngineState.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row per frame: what the game would see of one key (or button).
std::string Seen(bool down, bool triggered)
{
    // T wins over D, so a T does not show whether the code was also reported as down.
    return triggered ? "T" : (down ? "D" : "-");
}

class InputTest : public ::testing::Test {
protected:
    // The member run is constructed before this body, so the engine exists by the time the state
    // is registered. The state has no callbacks; what the tests see comes from the engine and the
    // script alone.
    InputTest() { RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }

    // What the two queries report of one code in each of the frames run.
    std::string Watch(bool (*down)(uint8_t), bool (*triggered)(uint8_t), uint8_t code, int frames)
    {
        // Call this last in a test, after the input is scripted, since it also runs the frames.
        // The checks hold a reference to this local string, which works because runFrames finishes
        // before the return.
        std::string seen;
        for (int f = 0; f < frames; ++f) {
            run.at(f).check([&seen, down, triggered, code] { seen += Seen(down(code), triggered(code)); });
        }
        SetInitialState(1);
        run.runFrames(frames);
        return seen;
    }
    std::string WatchKey(uint8_t key, int frames) { return Watch(IsKeyDown, IsKeyTriggered, key, frames); }
    std::string WatchButton(uint8_t button, int frames)
    {
        return Watch(IsMouseDown, IsMouseTriggered, button, frames);
    }

    EngineRun run{800, 600};
};

TEST_F(InputTest, HeldKeyTriggersInItsFirstFrameOnly)
{
    ASSERT_TRUE(run.started());
    run.at(1).press('W');
    run.at(4).release('W');
    // Pressed in frame 1 and released in frame 4: T in frame 1, D in 2 and 3, and nothing from the
    // frame of the release on.
    EXPECT_EQ(WatchKey('W', 6), "-TDD--");
}

// A press that ends before the next update still counts as pressed for that one frame, keys and
// buttons alike; what was held goes on as held.
TEST(InputShortPressTest, PressesBetweenTwoUpdatesAreSeenForOneFrame)
{
    struct Case {
        const char* what;
        uint8_t code;
        bool button;
        std::function<void(EngineRun&)> script;
        const char* seen;
    };
    const Case cases[] = {
        {"a key pressed and released", KeySpace, false,
         [](EngineRun& run) { run.at(1).press(KeySpace).release(KeySpace); }, "-T--"},
        {"a button pressed and released", MouseLeft, true,
         [](EngineRun& run) { run.at(1).press(MouseLeft).release(MouseLeft); }, "-T--"},
        {"a key pressed, released and pressed again", 'W', false,
         [](EngineRun& run) {
             // The last event of frame 1 is a press, so the key stays held: D in frame 2, until
             // the release in frame 3.
             run.at(1).press('W').release('W').press('W');
             run.at(3).release('W');
         },
         "-TD-"},
        {"two taps in a row", MouseRight, true,
         [](EngineRun& run) {
             run.at(1).press(MouseRight).release(MouseRight);
             // The button was already seen as down in frame 1, so the second tap reads as D and
             // not as a new T.
             run.at(2).press(MouseRight).release(MouseRight);
         },
         "-TD-"},
        {"a held key let go and tapped", 'D', false,
         [](EngineRun& run) {
             run.at(0).press('D');
             // The key is held since frame 0. Its release in frame 2 is followed by a tap, so that
             // frame still reads D, and frame 3 is the first without it.
             run.at(2).release('D').press('D').release('D');
         },
         "TDD-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case starts the frame count at 0 again, and the state has to be
        // registered anew with it.
        EngineRun run{800, 600};
        ASSERT_TRUE(run.started());
        RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        c.script(run);
        std::string seen;
        for (int f = 0; f < 4; ++f) {
            run.at(f).check([&seen, &c] {
                bool down = c.button ? IsMouseDown(c.code) : IsKeyDown(c.code);
                bool triggered = c.button ? IsMouseTriggered(c.code) : IsKeyTriggered(c.code);
                seen += Seen(down, triggered);
            });
        }
        SetInitialState(1);
        run.runFrames(4);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(InputTest, ReleaseAndPressBetweenTwoUpdatesStayHeldWithoutASecondTrigger)
{
    ASSERT_TRUE(run.started());
    run.at(1).press(KeyEnter);
    // Both events fall between two updates and the key ends up down, so frame 3 reads D like its
    // neighbours.
    run.at(3).release(KeyEnter).press(KeyEnter);
    EXPECT_EQ(WatchKey(KeyEnter, 5), "-TDDD");
}

TEST_F(InputTest, AltIsStoredAtTenAndNeverAtEighteen)
{
    ASSERT_TRUE(run.started());
    // The press arrives as code 18 but is read back under KeyAlt, and slot 18 stays 0. The release
    // below also comes as 18 and has to clear KeyAlt, which gives the "-" in frame 3.
    run.at(1).press(18);
    run.at(2).check([] {
        EXPECT_TRUE(IsKeyDown(KeyAlt));
        EXPECT_FALSE(IsKeyDown(18));
        EXPECT_EQ(engineInput.keyStates[18], 0);
    });
    run.at(3).release(18);
    EXPECT_EQ(WatchKey(KeyAlt, 4), "-TD-");
}

TEST_F(InputTest, MouseButtonsFollowTheSameRulesAndUnknownButtonsAreNeverDown)
{
    ASSERT_TRUE(run.started());
    run.at(0).press(MouseRight);
    run.at(2).release(MouseRight);
    run.at(1).check([] {
        // Codes that belong to no button must read as false while a real button is held, and the
        // held right button must not show up as the left one.
        EXPECT_FALSE(IsMouseDown(3));
        EXPECT_FALSE(IsMouseTriggered(200));
        EXPECT_FALSE(IsMouseDown(MouseLeft));
    });
    EXPECT_EQ(WatchButton(MouseRight, 3), "TD-");
}

TEST_F(InputTest, OutOfRangeCodesChangeNothing)
{
    ASSERT_TRUE(run.started());
    // No frame is run here: the calls go straight to the input state, so it is emptied first and
    // any value other than 0 comes from them.
    ClearInput();
    // Cut down to a byte, 256 would become key 0 and -1 would become key 255; the loop over the
    // key states looks for such strays.
    InputKeyChanged(256, true);
    InputKeyChanged(-1, true);
    InputMouseButtonChanged(3, true);
    InputMouseButtonChanged(-1, true);
    for (uint8_t s : engineInput.keyStates) {
        ASSERT_EQ(s, 0);
    }
    for (uint8_t s : engineInput.mouseButtonStates) {
        ASSERT_EQ(s, 0);
    }
}

TEST_F(InputTest, WheelKeepsTheLastNotchOfAFrame)
{
    ASSERT_TRUE(run.started());
    run.at(1).wheel(1.0f).wheel(-1.0f);
    run.at(2).wheel(0.5f);
    std::vector<float> seen;
    for (int f = 0; f < 4; ++f) {
        run.at(f).check([&seen] { seen.push_back(engineInput.mouseWheel); });
    }
    SetInitialState(1);
    run.runFrames(4);
    // The two notches of frame 1 are not added up, which would give 0: the later one, -1, replaces
    // the first. Frame 3 has no notch and reads 0 again, so a reading lasts one frame.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, -1.0f, 0.5f, 0.0f}));
}

TEST_F(InputTest, CursorIsMeasuredFromTheCentreWithYUpAndEdgesInside)
{
    ASSERT_TRUE(run.started());
    struct Case {
        int x, y;
        float px, py;
        bool inside;
    };
    // With the centre at (400, 300), px is x - 400 and py is 300 - y: a cursor at (400, -20) gives
    // (0, 320). The far edges 800 and 600 still count as inside; 801 and 601 do not.
    const Case cases[] = {
        {0, 0, -400, 300, true},   {800, 600, 400, -300, true}, {400, 300, 0, 0, true},
        {801, 300, 401, 0, false}, {-1, 300, -401, 0, false},   {400, 601, 0, -301, false},
        {400, -20, 0, 320, false},
    };
    int frame = 0;
    for (const Case& c : cases) {
        // Each case has a frame of its own, and the move is scripted in the frame whose check
        // reads it.
        run.at(frame).moveCursor(c.x, c.y).check([c] {
            SCOPED_TRACE(testing::Message() << "cursor at " << c.x << ", " << c.y);
            EXPECT_EQ(engineWindow.clientWidth, 800);
            EXPECT_FLOAT_EQ(engineInput.mousePosition.x, c.px);
            EXPECT_FLOAT_EQ(engineInput.mousePosition.y, c.py);
            EXPECT_EQ(engineInput.mouseInWindow, c.inside);
            EXPECT_EQ(engineInput.mouseClientX, c.x);
            EXPECT_EQ(engineInput.mouseClientY, c.y);
        });
        ++frame;
    }
    SetInitialState(1);
    // By now frame equals the number of cases, so the run covers each of them once.
    run.runFrames(frame);
}

}  // namespace
