// SDL's virtual game controller as the live readings find it: plugged in, read in the XInput
// layout, shaken, and pulled out.

#include "KEGamepad.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <gtest/gtest.h>

namespace {

// Pumps the events as a frame does; true when one said a pad was added.
bool Pump()
{
    bool added = false;
    PlatformEvent event;
    // The loop runs on after an added pad is seen, so the queue is empty afterwards and no old
    // event can answer for a later call.
    while (PlatformPollEvent(&event))
        added = added || event.type == PlatformEventPadAdded;
    return added;
}

TEST(VirtualPad, IsPluggedReadInTheXInputLayoutShakenAndPulled)
{
    ASSERT_TRUE(SystemInit("Beatmire", 800, 600));
    // Events from the start-up are dropped here, so that the one awaited after the plug comes from
    // the plug.
    Pump();
    PlatformPadState none;
    ASSERT_FALSE(PlatformGetPadState(0, &none)) << "no pad on the test machine";

    ASSERT_TRUE(PlatformAttachVirtualPad(true));
    EXPECT_TRUE(Pump()) << "the plug comes as an event";
    struct Reading {
        const char* what;
        PlatformPadState set;
    };
    // The last row gives each trigger and stick axis a value of its own, so that two of them
    // swapped would show.
    const Reading readings[] = {
        {"at rest", {0, 0, 0, 0, 0, 0, 0}},
        {"south, start and the left bumper",
         {GamepadA | GamepadStart | GamepadLeftShoulder, 0, 0, 0, 0, 0, 0}},
        {"the D-pad and east", {GamepadDpadUp | GamepadDpadLeft | GamepadB, 0, 0, 0, 0, 0, 0}},
        {"sticks up and right, down and left", {0, 0, 0, 32767, 32767, -32768, -32768}},
        {"triggers", {0, 255, 128, 1000, -1000, 20000, -20000}},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.what);
        PlatformSetVirtualPad(r.set);
        Pump();
        PlatformPadState got = {};
        ASSERT_TRUE(PlatformGetPadState(0, &got));
        EXPECT_EQ(got.buttons, r.set.buttons);
        EXPECT_NEAR(got.leftTrigger, r.set.leftTrigger, 1);
        EXPECT_NEAR(got.rightTrigger, r.set.rightTrigger, 1);
        EXPECT_EQ(got.thumbLX, r.set.thumbLX);
        // X is compared exactly but Y within one: SDL counts Y downwards and XInput upwards, so
        // the sign turns on the way, and -32768 has no positive twin in 16 bits.
        EXPECT_NEAR(got.thumbLY, r.set.thumbLY, 1);
        EXPECT_EQ(got.thumbRX, r.set.thumbRX);
        EXPECT_NEAR(got.thumbRY, r.set.thumbRY, 1);
    }

    uint16_t left = 1;
    uint16_t right = 1;
    PlatformSetPadVibration(0, 40000, 20000);
    PlatformVirtualPadMotors(&left, &right);
    EXPECT_EQ(left, 40000);
    EXPECT_EQ(right, 20000);
    PlatformSetPadVibration(0, 0, 0);
    // Both variables still hold 40000 and 20000, and the sum is taken in int, where it cannot
    // wrap, so zero means that the call wrote zero to each.
    PlatformVirtualPadMotors(&left, &right);
    EXPECT_EQ(left + right, 0);

    PlatformDetachVirtualPad();
    Pump();
    EXPECT_FALSE(PlatformGetPadState(0, &none));

    ASSERT_TRUE(PlatformAttachVirtualPad(false));
    Pump();
    ASSERT_TRUE(PlatformGetPadState(0, &none)) << "a pad without motors";
    PlatformSetPadVibration(0, 40000, 20000);
    PlatformVirtualPadMotors(&left, &right);
    EXPECT_EQ(left + right, 0);
    SystemExit();
}

}  // namespace
