/*
 * Checks how raw stick and trigger readings become scaled values, and when a pad counts as
 * connected. One test calls ApplyStickDeadZone directly. The fixture's tests script pad changes
 * and checks by frame number on an EngineRun and then start it with runFrames. The checks read the
 * shared gamepads array as the frames go by, so the script must be complete before that call.
 */
#include "EngineHarness.h"
#include "KEGamepad.h"
#include "KEStateManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GamepadDeadZoneTest, SticksScaleFromTheDeadZoneEdgeToFullDeflection)
{
    struct Case {
        float x, y;
        int deadZone;
        float ex, ey;
    };
    const float diagonal = std::sqrt(0.5f);
    // The result's length is capped at 1: (32767, 32767) gives sqrt(0.5) on each axis, not 1. For
    // the right stick, 20728 lies halfway between 8689 and 32767 and gives 0.5.
    const Case cases[] = {
        {7849, 0, GamepadLeftThumbDeadZone, 0, 0},
        {0, -7849, GamepadLeftThumbDeadZone, 0, 0},
        {32767, 0, GamepadLeftThumbDeadZone, 1, 0},
        {-32768, 0, GamepadLeftThumbDeadZone, -1, 0},
        {32767, 32767, GamepadLeftThumbDeadZone, diagonal, diagonal},
        {8689, 0, GamepadRightThumbDeadZone, 0, 0},
        {(8689 + 32767) / 2.0f, 0, GamepadRightThumbDeadZone, 0.5f, 0},
        {0, 0, GamepadRightThumbDeadZone, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y << " dead zone " << c.deadZone);
        Vec2 v = ApplyStickDeadZone(Vec2(c.x, c.y), c.deadZone);
        EXPECT_NEAR(v.x, c.ex, 1e-5f);
        EXPECT_NEAR(v.y, c.ey, 1e-5f);
    }
    // Just past the dead zone the stick starts near zero, not with a jump.
    Vec2 justPast = ApplyStickDeadZone(Vec2(7850, 0), GamepadLeftThumbDeadZone);
    // 7850 is one step past 7849, so about 1 / (32767 - 7849), or 0.00004, is expected.
    EXPECT_GT(justPast.x, 0.0f);
    EXPECT_LT(justPast.x, 1e-4f);
}

class GamepadTest : public ::testing::Test {
protected:
    GamepadTest() { RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }
    // Built before the constructor's body runs, so it exists when RegisterState is called there.
    EngineRun run{320, 240};
};

TEST_F(GamepadTest, TriggersPassTheThresholdAndSticksFollowTheirDeadZones)
{
    ASSERT_TRUE(run.started());
    // Plugged in before start-up is not possible here, so the pad is noticed at the first full
    // poll; the readings then change from frame to frame.
    PlatformPadState state = {};
    state.buttons = GamepadA | GamepadDpadLeft;
    state.leftTrigger = 29;
    state.rightTrigger = 255;
    state.thumbLX = 32767;
    state.thumbRY = -32768;
    run.at(0).pad(2, &state);
    PlatformPadState atThreshold = state;
    // A trigger at 30 still reads as 0. From there 255 is 225 steps away, so 31 gives 1 / 225.
    atThreshold.leftTrigger = 30;
    atThreshold.rightTrigger = 31;
    run.at(130).pad(2, &atThreshold);
    run.at(129).check([] {
        const GamepadState& pad = gamepads[2];
        ASSERT_TRUE(pad.connected);
        EXPECT_EQ(pad.buttonMask, GamepadA | GamepadDpadLeft);
        EXPECT_EQ(pad.leftTriggerValue, 0.0f);
        EXPECT_EQ(pad.rightTriggerValue, 1.0f);
        EXPECT_NEAR(pad.leftStick.x, 1.0f, 1e-6f);
        EXPECT_NEAR(pad.rightStick.y, -1.0f, 1e-6f);
        EXPECT_FALSE(gamepads[0].connected);
    });
    run.at(130).check([] {
        EXPECT_EQ(gamepads[2].leftTriggerValue, 0.0f);
        EXPECT_NEAR(gamepads[2].rightTriggerValue, 1.0f / 225.0f, 1e-7f);
        // The previous reading is that of frame 129, before the pad changed.
        EXPECT_EQ(gamepadsPrevious[2].rightTrigger, 255);
    });
    SetInitialState(1);
    run.runFrames(131);
}

TEST_F(GamepadTest, APlugIsNoticedAtTheNextFullPollAndAnUnplugAtOnce)
{
    ASSERT_TRUE(run.started());
    PlatformPadState state = {};
    state.thumbLY = 20000;
    run.at(0).pad(0, &state);
    run.at(150).pad(0, nullptr);
    int firstConnected = -1;
    int lastConnected = -1;
    for (int f = 0; f < 152; ++f) {
        // f is copied because the check runs later, inside runFrames, when the loop variable is
        // gone. The two results outlive the run and are captured by reference.
        run.at(f).check([&, f] {
            if (gamepads[0].connected) {
                if (firstConnected < 0) {
                    firstConnected = f;
                }
                lastConnected = f;
            }
        });
    }
    SetInitialState(1);
    run.runFrames(152);
    // 1/60 s per frame: two seconds are up in frame 119 or, with rounding, frame 120.
    EXPECT_GE(firstConnected, 119);
    EXPECT_LE(firstConnected, 120);
    EXPECT_EQ(lastConnected, 149);
    // An unplugged pad keeps its last readings.
    EXPECT_EQ(gamepads[0].thumbLY, 20000);
    EXPECT_GT(gamepads[0].leftStick.y, 0.0f);
}

}  // namespace
