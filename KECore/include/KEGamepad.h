#pragma once
// Up to four gamepads in the XInput layout, read every frame: the raw values, the sticks after
// their dead zones and the triggers after their threshold, with last frame's copy beside them.

#include "KEMath.h"

#include <cstdint>

enum { GamepadCount = 4 };

constexpr int GamepadLeftThumbDeadZone = 7849;
constexpr int GamepadRightThumbDeadZone = 8689;
constexpr int GamepadTriggerThreshold = 30;
constexpr int GamepadStickMaximum = 32767;
// All four pads are queried once per this many seconds of frame time, so a new pad is noticed.
constexpr double GamepadPollPeriod = 2.0;

// Bits of buttonMask.
enum : uint16_t {
    GamepadDpadUp = 0x0001,
    GamepadDpadDown = 0x0002,
    GamepadDpadLeft = 0x0004,
    GamepadDpadRight = 0x0008,
    GamepadStart = 0x0010,
    GamepadBack = 0x0020,
    GamepadLeftThumb = 0x0040,
    GamepadRightThumb = 0x0080,
    GamepadLeftShoulder = 0x0100,
    GamepadRightShoulder = 0x0200,
    GamepadA = 0x1000,
    GamepadB = 0x2000,
    GamepadX = 0x4000,
    GamepadY = 0x8000
};

struct GamepadState {
    bool connected;
    uint16_t buttonMask;
    uint8_t leftTrigger;
    uint8_t rightTrigger;
    int16_t thumbLX;
    int16_t thumbLY;
    int16_t thumbRX;
    int16_t thumbRY;
    // Length 0-1 after the dead zone.
    Vec2 leftStick;
    Vec2 rightStick;
    // 0-1 after the threshold.
    float leftTriggerValue;
    float rightTriggerValue;
};

extern GamepadState gamepads[GamepadCount];
extern GamepadState gamepadsPrevious[GamepadCount];
extern double gamepadPollTimer;

// The pad the player uses: the last one seen with a button down, a stick past its dead zone or a
// trigger past its threshold; -1 until one is.
extern int activeGamepad;

// Stops vibration of connected pads, zeroes every record and polls all four.
void ResetGamepads();
// Once per frame: polls, then normalises sticks and triggers of connected pads.
void UpdateGamepads();
void PollAllGamepads();
// Scales a stick so that the edge of the dead zone is 0 and full deflection is 1.
Vec2 ApplyStickDeadZone(Vec2 stick, int deadZone);
// A pad was plugged in: all four are queried at this frame's update instead of the next full poll.
void GamepadsChanged();

// The active pad while it is connected, else null.
const GamepadState* ActiveGamepad();
// Buttons of the active pad (its buttonMask bits); false without one. Triggered: down in this
// frame and up in the last.
bool IsPadButtonDown(uint16_t button);
bool IsPadButtonTriggered(uint16_t button);
// True in the frame in which the active pad is found unplugged.
bool ActiveGamepadUnplugged();

// Vibrates the active pad, motor speeds 0-1 (the low-frequency motor first), for this many
// seconds of frame time; a later call replaces an earlier one. A pad without motors stays still.
void RumbleGamepad(float lowSpeed, float highSpeed, double seconds);
void StopGamepadRumble();
