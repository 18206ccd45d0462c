/*
 * Keeps two snapshots of the pads, the current one and the one before it, and answers button
 * questions by comparing them. UpdateGamepads moves the current snapshot to the previous one,
 * queries the platform, then derives stick and trigger values from the raw readings, so it must
 * run before the frame's questions are asked. The pad that last went from idle to in use becomes
 * the active one, and button queries and rumble concern that pad alone. Connected pads are read at
 * every update, empty slots only when the poll timer runs out.
 */
#include "KEGamepad.h"

#include "EngineState.h"
#include "KEFrameClock.h"
#include "Platform/Platform.h"

#include <algorithm>

GamepadState gamepads[GamepadCount];
GamepadState gamepadsPrevious[GamepadCount];
double gamepadPollTimer = 0.0;
// Index into both snapshots, or -1 until some pad has been used.
int activeGamepad = -1;

namespace {

// Kept apart from activeGamepad so that the stop reaches the pad whose motors were started, even
// after another pad has taken over.
int rumblePad = -1;
double rumbleLeft = 0.0;

bool HasInput(const GamepadState& pad)
{
    // Reads the derived stick and trigger values, so a current pad must have been through the
    // conversion loop in UpdateGamepads first.
    return pad.buttonMask != 0 || pad.leftStick.length() > 0.0f || pad.rightStick.length() > 0.0f ||
           pad.leftTriggerValue > 0.0f || pad.rightTriggerValue > 0.0f;
}

// A pad that was unplugged last frame had nothing held, whatever readings it kept.
bool HadInput(int index)
{
    return gamepadsPrevious[index].connected && HasInput(gamepadsPrevious[index]);
}

uint16_t MotorSpeed(float speed)
{
    // Adding a half rounds to nearest: 0.5 gives 32767.5 + 0.5 = 32768, and 1.0 gives 65535.5, cut
    // to 65535, so the result still fits 16 bits.
    return static_cast<uint16_t>(std::clamp(speed, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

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
    // Rescaled so that the value rises from 0 at the threshold, without a jump, to 1 at 255.
    return static_cast<float>(raw - GamepadTriggerThreshold) /
           static_cast<float>(255 - GamepadTriggerThreshold);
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
            // Motors are stopped before the fill below wipes the connected flags.
            PlatformSetPadVibration(i, 0, 0);
        }
    }
    std::fill(gamepads, gamepads + GamepadCount, GamepadState{});
    std::fill(gamepadsPrevious, gamepadsPrevious + GamepadCount, GamepadState{});
    // The fresh reading becomes the previous snapshot at the next update, so a button held through
    // the reset does not count as newly pressed.
    PollAllGamepads();
    gamepadPollTimer = 0.0;
    activeGamepad = -1;
    rumblePad = -1;
    rumbleLeft = 0.0;
}

void UpdateGamepads()
{
    // Must come before any query, or both snapshots would hold the same buttons and no press would
    // be seen.
    std::copy(gamepads, gamepads + GamepadCount, gamepadsPrevious);
    gamepadPollTimer += engineClock.frameTime;
    if (gamepadPollTimer >= GamepadPollPeriod) {
        PollAllGamepads();
        // Subtracting rather than zeroing carries the overshoot into the next period.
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
    // A pad that starts being used takes over; an unplugged one stays active (and silent) until then.
    for (int i = 0; i < GamepadCount; ++i) {
        // If two pads start in the same update, the higher index wins.
        if (gamepads[i].connected && HasInput(gamepads[i]) && !HadInput(i)) {
            activeGamepad = i;
        }
    }
    if (rumbleLeft > 0.0) {
        rumbleLeft -= engineClock.frameTime;
        if (rumbleLeft <= 0.0) {
            StopGamepadRumble();
        }
    }
}

void GamepadsChanged()
{
    // A full timer makes the next update query every slot, so a newly plugged pad is found without
    // waiting.
    gamepadPollTimer = GamepadPollPeriod;
}

const GamepadState* ActiveGamepad()
{
    // Null also while the active pad is unplugged, though its index is kept.
    if (activeGamepad < 0 || !gamepads[activeGamepad].connected) {
        return nullptr;
    }
    return &gamepads[activeGamepad];
}

bool IsPadButtonDown(uint16_t button)
{
    const GamepadState* pad = ActiveGamepad();
    return pad != nullptr && (pad->buttonMask & button) != 0;
}

bool IsPadButtonTriggered(uint16_t button)
{
    if (!IsPadButtonDown(button)) {
        return false;
    }
    // The index is valid here, since IsPadButtonDown has just found an active pad.
    const GamepadState& previous = gamepadsPrevious[activeGamepad];
    return !(previous.connected && (previous.buttonMask & button) != 0);
}

bool ActiveGamepadUnplugged()
{
    // True only between the update that loses the pad and the next one, which copies the lost
    // connection into the previous snapshot.
    return activeGamepad >= 0 && gamepadsPrevious[activeGamepad].connected &&
           !gamepads[activeGamepad].connected;
}

void RumbleGamepad(float lowSpeed, float highSpeed, double seconds)
{
    if (ActiveGamepad() == nullptr || seconds <= 0.0) {
        return;
    }
    // The pad that took over gets the new rumble; the old one would otherwise keep running with
    // nothing left to stop it. On the same pad the new speeds and time simply replace the old.
    if (rumblePad >= 0 && rumblePad != activeGamepad) {
        StopGamepadRumble();
    }
    rumblePad = activeGamepad;
    rumbleLeft = seconds;
    PlatformSetPadVibration(rumblePad, MotorSpeed(lowSpeed), MotorSpeed(highSpeed));
}

void StopGamepadRumble()
{
    if (rumblePad >= 0) {
        PlatformSetPadVibration(rumblePad, 0, 0);
    }
    rumblePad = -1;
    rumbleLeft = 0.0;
}

Vec2 ApplyStickDeadZone(Vec2 stick, int deadZone)
{
    float magnitude = stick.length();
    Vec2 direction = stick.normalized();
    if (magnitude <= static_cast<float>(deadZone)) {
        return Vec2();
    }
    // Clipping the length keeps the result within 1. With a dead zone of 8000 and a maximum of
    // 32000, a length of 20000 would give 12000 / 24000 = 0.5.
    float clipped = std::min(magnitude, static_cast<float>(GamepadStickMaximum));
    return direction *
           ((clipped - static_cast<float>(deadZone)) / static_cast<float>(GamepadStickMaximum - deadZone));
}
