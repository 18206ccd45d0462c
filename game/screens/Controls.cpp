/*
 * Answers each control query from the current keyboard, mouse and pad state. The only state kept
 * between calls belongs to updatePointing, which compares the mouse with its position at the
 * previous call and can take the pointing away from the pad but never gives it.
 */
#include "screens/Controls.h"

#include "KEGamepad.h"
#include "KEInput.h"
#include "objects/GameObject.h"
#include "screens/ScreenCommon.h"

bool padPointing = false;

namespace {

Vec2 lastMousePosition;

// sin(22.5 degrees): a stick within an eighth of a turn of an axis counts along it.
constexpr float AxisShare = 0.38268343f;

Vec2 padWalk()
{
    const GamepadState* pad = ActiveGamepad();
    return pad ? pad->leftStick : Vec2();
}

bool along(float component)
{
    // Comparing with a share of the length makes the test depend on direction alone. A stick at
    // (0.6, 0.3) has length 0.67 and threshold 0.26, so right and up both hold; at (0.6, 0.1) only
    // right does. Without a pad the length is zero and nothing holds.
    float length = padWalk().length();
    return length > 0.0f && component > length * AxisShare;
}

}  // namespace

void updatePointing()
{
    if (mousePosition.x != lastMousePosition.x || mousePosition.y != lastMousePosition.y ||
        IsMouseTriggered(MouseLeft) || IsMouseTriggered(MouseRight))
        padPointing = false;
    lastMousePosition = mousePosition;
    if (cursorObject)
        cursorObject->visible = !padPointing;
}

bool walkUpHeld()
{
    return IsKeyDown('W') || along(padWalk().y);
}

bool walkDownHeld()
{
    return IsKeyDown('S') || along(-padWalk().y);
}

bool walkLeftHeld()
{
    return IsKeyDown('A') || along(-padWalk().x);
}

bool walkRightHeld()
{
    return IsKeyDown('D') || along(padWalk().x);
}

Vec2 padAim()
{
    const GamepadState* pad = ActiveGamepad();
    return pad ? pad->rightStick : Vec2();
}

bool catchHeld()
{
    const GamepadState* pad = ActiveGamepad();
    return IsMouseDown(MouseLeft) || (pad && pad->rightTriggerValue > 0.0f);
}

bool shieldTogglePressed()
{
    return IsMouseTriggered(MouseRight) || IsPadButtonTriggered(GamepadLeftShoulder);
}

bool shockwavePressed()
{
    return IsKeyTriggered(KeySpace) || IsPadButtonTriggered(GamepadA);
}

bool pausePressed()
{
    return IsKeyTriggered(KeyEscape) || IsPadButtonTriggered(GamepadStart);
}

bool backPressed()
{
    return pausePressed() || IsPadButtonTriggered(GamepadB);
}
