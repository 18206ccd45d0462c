#include "Platform/Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// A virtual game controller stands in for a real pad: SDL reads it through the same path.
class PadMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PlatformInit()) << SystemLastError();
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }

    void TearDown() override
    {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
        PlatformShutdown();
    }

    // The controller's readings reach SDL when events are pumped, as in every frame.
    static void Pump()
    {
        PlatformEvent ignored;
        while (PlatformPollEvent(&ignored)) {
        }
    }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(PadMappingTest, ControllerReadsInTheXInputLayout)
{
    // The first query finds and opens the controller; its readings arrive with the next pump.
    PlatformPadState state = {};
    ASSERT_TRUE(PlatformGetPadState(0, &state));
    const SDL_GameControllerButton pressed[] = {SDL_CONTROLLER_BUTTON_A,
                                                SDL_CONTROLLER_BUTTON_Y,
                                                SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                SDL_CONTROLLER_BUTTON_START,
                                                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                SDL_CONTROLLER_BUTTON_LEFTSTICK};
    for (SDL_GameControllerButton button : pressed) {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
    }
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // SDL's y grows downwards: pushed fully up it reads -32768, which is 32767 upwards.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 1000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 12000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    // A trigger's joystick axis spans the full range: its middle is half pressed.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Pump();

    ASSERT_TRUE(PlatformGetPadState(0, &state));
    EXPECT_EQ(state.buttons, 0x1000 | 0x8000 | 0x0001 | 0x0010 | 0x0200 | 0x0040);
    EXPECT_EQ(state.thumbLX, -32768);
    EXPECT_EQ(state.thumbLY, 32767);
    EXPECT_EQ(state.thumbRX, 1000);
    EXPECT_EQ(state.thumbRY, -12000);
    EXPECT_EQ(state.leftTrigger, 255);
    EXPECT_EQ(state.rightTrigger, 127);
    EXPECT_FALSE(PlatformGetPadState(1, &state));
    EXPECT_FALSE(PlatformGetPadState(4, &state));
    EXPECT_FALSE(PlatformGetPadState(-1, &state));

    // Vibration off reaches the controller without trouble.
    PlatformSetPadVibration(0, 0, 0);
}

TEST_F(PadMappingTest, UnpluggedControllerIsNoLongerConnected)
{
    Pump();
    PlatformPadState state = {};
    ASSERT_TRUE(PlatformGetPadState(0, &state));
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
    EXPECT_FALSE(PlatformGetPadState(0, &state));
}

}  // namespace
