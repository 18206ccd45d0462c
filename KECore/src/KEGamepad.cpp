#include "KEGamepad.h"

#include "KEFrameClock.h"
#include "Platform/Platform.h"

#include <algorithm>

GamepadState gamepads[GamepadCount];
GamepadState gamepadsPrevious[GamepadCount];
double gamepadPollTimer = 0.0;

namespace {

// On failure the pad is marked disconnected and keeps its last raw values.
void QueryPad(int index)
{
    PlatformPadState state = {};
    GamepadState& pad = gamepads[index];
    if (!PlatformGetPadState(index, &state)) {
        pad.connected = false;
        return;
    }
    pad.connected = true;
    pad.buttonMask = state.buttons;
    pad.leftTrigger = state.leftTrigger;
    pad.rightTrigger = state.rightTrigger;
    pad.thumbLX = state.thumbLX;
    pad.thumbLY = state.thumbLY;
    pad.thumbRX = state.thumbRX;
    pad.thumbRY = state.thumbRY;
}

float TriggerValue(uint8_t raw)
{
    if (raw < GamepadTriggerThreshold) {
        return 0.0f;
    }
    return static_cast<float>(raw - GamepadTriggerThreshold) / static_cast<float>(255 - GamepadTriggerThreshold);
}

}  // namespace

void PollAllGamepads()
{
    for (int i = 0; i < GamepadCount; ++i) {
        QueryPad(i);
    }
}

void ResetGamepads()
{
    for (int i = 0; i < GamepadCount; ++i) {
        if (gamepads[i].connected) {
            PlatformSetPadVibration(i, 0, 0);
        }
    }
    std::fill(gamepads, gamepads + GamepadCount, GamepadState{});
    std::fill(gamepadsPrevious, gamepadsPrevious + GamepadCount, GamepadState{});
    PollAllGamepads();
    gamepadPollTimer = 0.0;
}

void UpdateGamepads()
{
    std::copy(gamepads, gamepads + GamepadCount, gamepadsPrevious);
    gamepadPollTimer += frameTime;
    if (gamepadPollTimer >= GamepadPollPeriod) {
        PollAllGamepads();
        gamepadPollTimer -= GamepadPollPeriod;
    } else {
        for (int i = 0; i < GamepadCount; ++i) {
            if (gamepads[i].connected) {
                QueryPad(i);
            }
        }
    }
    for (GamepadState& pad : gamepads) {
        if (!pad.connected) {
            continue;
        }
        pad.leftStick = ApplyStickDeadZone(Vec2(pad.thumbLX, pad.thumbLY), GamepadLeftThumbDeadZone);
        pad.rightStick = ApplyStickDeadZone(Vec2(pad.thumbRX, pad.thumbRY), GamepadRightThumbDeadZone);
        pad.leftTriggerValue = TriggerValue(pad.leftTrigger);
        pad.rightTriggerValue = TriggerValue(pad.rightTrigger);
    }
}

Vec2 ApplyStickDeadZone(Vec2 stick, int deadZone)
{
    float magnitude = stick.length();
    Vec2 direction = stick.normalized();
    if (magnitude <= static_cast<float>(deadZone)) {
        return Vec2();
    }
    float clipped = std::min(magnitude, static_cast<float>(GamepadStickMaximum));
    return direction * ((clipped - static_cast<float>(deadZone)) /
                        static_cast<float>(GamepadStickMaximum - deadZone));
}
