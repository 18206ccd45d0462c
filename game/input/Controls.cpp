#include "input/Controls.h"

#include "KEGamepad.h"
#include "KEInput.h"
#include "objects/Camera.h"

const ControlBindings DefaultBindings = {
    // Walking up, down, left and right.
    keyInput('W'),
    keyInput('S'),
    keyInput('A'),
    keyInput('D'),
    // Catching, the shield, the shockwave, pausing.
    mouseInput(MouseLeft),
    mouseInput(MouseRight),
    keyInput(KeySpace),
    keyInput(KeyEscape),
    // The pad's shield, shockwave and pause.
    GamepadLeftShoulder,
    GamepadA,
    GamepadStart,
};

ControlBindings controlBindings = DefaultBindings;

bool padPointing = false;

namespace {

Vec2 lastMousePosition;

// sin(22.5 degrees): a stick within an eighth of a turn of an axis counts along it.
constexpr float AxisShare = 0.38268343f;

bool along(Vec2 stick, float component)
{
    float length = stick.length();
    return length > 0.0f && component > length * AxisShare;
}

bool held(KeyOrMouse input)
{
    return input.mouse ? IsMouseDown(input.code) : IsKeyDown(input.code);
}

bool pressed(KeyOrMouse input)
{
    return input.mouse ? IsMouseTriggered(input.code) : IsKeyTriggered(input.code);
}

}  // namespace

PlayerCommand buildPlayerCommand()
{
    const ControlBindings& b = controlBindings;
    const GamepadState* pad = ActiveGamepad();
    const Vec2 walk = pad ? pad->leftStick : Vec2();
    PlayerCommand command;
    command.walkUp = held(b.walkUp) || along(walk, walk.y);
    command.walkDown = held(b.walkDown) || along(walk, -walk.y);
    command.walkLeft = held(b.walkLeft) || along(walk, -walk.x);
    command.walkRight = held(b.walkRight) || along(walk, walk.x);
    command.padAim = pad ? pad->rightStick : Vec2();
    command.pointer = mouseWorldPosition();
    command.padPoints = padPointing;
    command.catching = held(b.catchShots) || (pad && pad->rightTriggerValue > 0.0f);
    command.shieldToggle = pressed(b.shieldToggle) || IsPadButtonTriggered(b.padShieldToggle);
    command.shockwave = pressed(b.shockwave) || IsPadButtonTriggered(b.padShockwave);
    command.pause = pausePressed();
    return command;
}

void followCommandPointing(const PlayerCommand& command)
{
    if (command.padAim.length() > 0.0f) {
        padPointing = true;
    }
}

void updatePointing()
{
    if (inputState.mousePosition.x != lastMousePosition.x ||
        inputState.mousePosition.y != lastMousePosition.y || IsMouseTriggered(MouseLeft) ||
        IsMouseTriggered(MouseRight)) {
        padPointing = false;
    }
    lastMousePosition = inputState.mousePosition;
}

bool pausePressed()
{
    return pressed(controlBindings.pause) || IsPadButtonTriggered(controlBindings.padPause);
}

bool backPressed()
{
    return pausePressed() || padBackPressed();
}

bool padBackPressed()
{
    return IsPadButtonTriggered(GamepadB);
}

bool padSouthPressed()
{
    return IsPadButtonTriggered(GamepadA);
}
