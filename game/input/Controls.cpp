/*
 * Turns the raw key, mouse and pad state into one PlayerCommand a frame and edits the bindings
 * that decide how. Reads of bound keys and mouse buttons go through held or pressed, which apply
 * the left-handed swap first, so the slots themselves store unswapped inputs. padPointing is
 * shared state: followCommandPointing sets it from a command already built, so that command still
 * carries the older value, and updatePointing clears it when the mouse is used.
 */
#include "input/Controls.h"

#include "KEGamepad.h"
#include "KEInput.h"
#include "input/KeyNames.h"
#include "objects/Camera.h"

ControlBindings controlBindings = DefaultBindings;

bool padPointing = false;

namespace {

Vec2 lastMousePosition;

// sin(22.5 degrees): a stick within an eighth of a turn of an axis counts along it.
constexpr float AxisShare = 0.38268343f;

// The component is compared with the stick's own length, so only the angle counts, not how far it
// is pushed. A stick at (0.6, 0.8) has length 1 and passes for both right and up; at (0.3, 0.95)
// the threshold is about 0.381, so only up passes.
bool along(Vec2 stick, float component)
{
    float length = stick.length();
    return length > 0.0f && component > length * AxisShare;
}

bool held(KeyOrMouse input)
{
    input = handedInput(input);
    return input.mouse ? IsMouseDown(input.code) : IsKeyDown(input.code);
}

bool pressed(KeyOrMouse input)
{
    input = handedInput(input);
    return input.mouse ? IsMouseTriggered(input.code) : IsKeyTriggered(input.code);
}

bool walking(const ControlBindings& b, int slot)
{
    // The second walking set must keep the first one's order in BindingSlot: the offset is 4, so
    // BindWalkLeft (2) pairs with BindWalkLeftSecond (6). Only the first four slots may be passed
    // in.
    return held(b.slots[slot]) || held(b.slots[slot + BindWalkUpSecond - BindWalkUp]);
}

}  // namespace

KeyOrMouse handedInput(KeyOrMouse input)
{
    if (input.mouse && controlBindings.swapMouseButtons &&
        (input.code == MouseLeft || input.code == MouseRight)) {
        input.code = input.code == MouseLeft ? MouseRight : MouseLeft;
    }
    return input;
}

bool ControlBindings::operator==(const ControlBindings& other) const
{
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        if (slots[slot] != other.slots[slot]) {
            return false;
        }
    }
    // A field added to ControlBindings has to be compared here too, or two differing sets would
    // count as equal.
    return padShieldToggle == other.padShieldToggle && padShockwave == other.padShockwave &&
           padPause == other.padPause && swapMouseButtons == other.swapMouseButtons &&
           padRumble == other.padRumble;
}

const char* bindingSlotWord(int slot)
{
    // Indexed by BindingSlot, so the words must stay in the enum's order.
    static const char* const words[BindingSlotCount] = {
        "walk_up",        "walk_down",        "walk_left",        "walk_right",
        "walk_up_second", "walk_down_second", "walk_left_second", "walk_right_second",
        "catch",          "shield",           "shockwave",        "pause"};
    return slot >= 0 && slot < BindingSlotCount ? words[slot] : "";
}

int bindableIndex(KeyOrMouse input)
{
    for (int i = 0; i < BindableInputCount; ++i) {
        if (BindableInputs[i].mouse == input.mouse && BindableInputs[i].code == input.code) {
            return i;
        }
    }
    return -1;
}

bool canBind(int slot, KeyOrMouse input)
{
    if (slot < 0 || slot >= BindingSlotCount || bindableIndex(input) < 0) {
        return false;
    }
    return input != keyInput(KeyEscape) || slot == BindPause;
}

int slotBoundTo(const ControlBindings& bindings, KeyOrMouse input)
{
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        if (bindings.slots[slot] == input) {
            return slot;
        }
    }
    return -1;
}

// Swaps rather than steals: with the defaults, giving Space to the shield moves the right button
// to the shockwave.
bool bindInput(ControlBindings& bindings, int slot, KeyOrMouse input)
{
    if (!canBind(slot, input)) {
        return false;
    }
    int other = slotBoundTo(bindings, input);
    if (other >= 0 && other != slot) {
        // Checked before anything is written, so a refusal leaves both slots as they were. Giving
        // W to pause while pause holds Escape fails here, since walking cannot take Escape.
        if (!canBind(other, bindings.slots[slot])) {
            return false;
        }
        bindings.slots[other] = bindings.slots[slot];
    }
    bindings.slots[slot] = input;
    return true;
}

void rumblePad(float lowMotor, float highMotor, double seconds)
{
    if (controlBindings.padRumble) {
        RumbleGamepad(lowMotor, highMotor, seconds);
    }
}

PlayerCommand buildPlayerCommand()
{
    const ControlBindings& b = controlBindings;
    const GamepadState* pad = ActiveGamepad();
    const Vec2 walk = pad ? pad->leftStick : Vec2();
    PlayerCommand command;
    command.walkUp = walking(b, BindWalkUp) || along(walk, walk.y);
    command.walkDown = walking(b, BindWalkDown) || along(walk, -walk.y);
    command.walkLeft = walking(b, BindWalkLeft) || along(walk, -walk.x);
    command.walkRight = walking(b, BindWalkRight) || along(walk, walk.x);
    command.padAim = pad ? pad->rightStick : Vec2();
    command.pointer = mouseWorldPosition();
    command.padPoints = padPointing;
    // Catching lasts as long as the input is held, while the shield and shockwave below react to
    // the press alone; a held shield key would otherwise toggle it every frame.
    command.catching = held(b.slots[BindCatch]) || (pad && pad->rightTriggerValue > 0.0f);
    command.shieldToggle = pressed(b.slots[BindShield]) || IsPadButtonTriggered(b.padShieldToggle);
    command.shockwave = pressed(b.slots[BindShockwave]) || IsPadButtonTriggered(b.padShockwave);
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
    // Stored after the comparison, or movement would never be seen.
    lastMousePosition = inputState.mousePosition;
}

bool pausePressed()
{
    return pressed(controlBindings.slots[BindPause]) || IsKeyTriggered(KeyEscape) ||
           IsPadButtonTriggered(controlBindings.padPause);
}

bool backPressed()
{
    const KeyOrMouse pause = controlBindings.slots[BindPause];
    // The key is read without handedInput because the swap touches mouse buttons only.
    return (!pause.mouse && IsKeyTriggered(pause.code)) || IsKeyTriggered(KeyEscape) ||
           IsPadButtonTriggered(controlBindings.padPause) || padBackPressed();
}

bool padBackPressed()
{
    return IsPadButtonTriggered(GamepadB);
}

bool padSouthPressed()
{
    return IsPadButtonTriggered(GamepadA);
}
