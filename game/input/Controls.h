#pragma once
// The game's controls read from the keyboard and mouse and from the pad in use, side by side:
// either device does each thing, and keyboard and mouse play is what it is without a pad.
//
// The pad: the left stick walks (as W, A, S and D held), the right stick aims, the right trigger
// held catches, the left bumper raises and lowers the shield, the south button releases the
// shockwave, Start pauses; on the screens the D-pad and the left stick move a focus between the
// buttons (screens/PadFocus.h), south presses the focused one and east goes back.

#include "KEGamepad.h"
#include "KEInput.h"
#include "KEMath.h"

#include <cstdint>

// A key (a KEInput key code) or a mouse button (MouseLeft...).
struct KeyOrMouse {
    bool mouse;
    uint8_t code;

    bool operator==(const KeyOrMouse& other) const { return mouse == other.mouse && code == other.code; }
    bool operator!=(const KeyOrMouse& other) const { return !(*this == other); }
};

constexpr KeyOrMouse keyInput(uint8_t key)
{
    return KeyOrMouse{false, key};
}

constexpr KeyOrMouse mouseInput(uint8_t button)
{
    return KeyOrMouse{true, button};
}

// What a key or mouse button can be bound to; walking has a second set beside the first.
enum BindingSlot : int {
    BindWalkUp,
    BindWalkDown,
    BindWalkLeft,
    BindWalkRight,
    BindWalkUpSecond,
    BindWalkDownSecond,
    BindWalkLeftSecond,
    BindWalkRightSecond,
    BindCatch,
    BindShield,
    BindShockwave,
    BindPause,
    BindingSlotCount
};

// Which key or mouse button, and which pad button, does each thing. The sticks and the right
// trigger are not bound: they walk, aim and catch. No key or button is bound twice.
struct ControlBindings {
    KeyOrMouse slots[BindingSlotCount];
    uint16_t padShieldToggle;
    uint16_t padShockwave;
    uint16_t padPause;
    // For left-handed play: whatever is bound to one of the left and right buttons is done by
    // the other. The screens' clicks stay on the left button.
    bool swapMouseButtons;
    bool padRumble;

    bool operator==(const ControlBindings& other) const;
};

// W A S D and the arrow keys walk, the left button catches, the right one toggles the shield,
// Space, Escape; the pad rumbles.
inline constexpr ControlBindings DefaultBindings = {
    {keyInput('W'), keyInput('S'), keyInput('A'), keyInput('D'), keyInput(KeyUp), keyInput(KeyDown),
     keyInput(KeyLeft), keyInput(KeyRight), mouseInput(MouseLeft), mouseInput(MouseRight), keyInput(KeySpace),
     keyInput(KeyEscape)},
    GamepadLeftShoulder,
    GamepadA,
    GamepadStart,
    false,
    true,
};
// The bindings in use, which every player command is built by.
extern ControlBindings controlBindings;

// The word settings.ini keeps a slot by ("walk_up").
const char* bindingSlotWord(int slot);
// The place of a key or button in BindableInputs (input/KeyNames.h); -1 when it cannot be bound.
int bindableIndex(KeyOrMouse input);
// Whether the input may do the slot's thing. Escape pauses or nothing: it is also the way back
// on every screen and cancels the wait for a new key, so bound to anything else it would do two
// things at once.
bool canBind(int slot, KeyOrMouse input);
// Binds the input to the slot; a slot that had it already takes the slot's old input, so nothing
// is ever bound twice. False, and nothing changed, when the input cannot do the slot's thing.
bool bindInput(ControlBindings& bindings, int slot, KeyOrMouse input);
// The slot the input is bound to; -1 for none.
int slotBoundTo(const ControlBindings& bindings, KeyOrMouse input);

// The input the player's hand presses for a binding: with the mouse buttons swapped, the left
// button's binding is done by the right one and the other way round. Its own inverse.
KeyOrMouse handedInput(KeyOrMouse input);

// Rumbles the pad in use unless the player turned rumbling off.
void rumblePad(float lowMotor, float highMotor, double seconds);

// What the player does in one frame of play, built once a frame from the keys, the mouse and the
// pad by the bindings in use. The player and its shield read this alone.
struct PlayerCommand {
    // The walking directions held: the keys, or the left stick past its dead zone in the eighth of
    // a turn around each direction (a diagonal holds two).
    bool walkUp = false;
    bool walkDown = false;
    bool walkLeft = false;
    bool walkRight = false;
    // The right stick past its dead zone; the zero vector inside it.
    Vec2 padAim;
    // The mouse in the world, which the player faces unless the pad points.
    Vec2 pointer;
    bool padPoints = false;
    bool catching = false;
    bool shieldToggle = false;
    bool shockwave = false;
    bool pause = false;
};

PlayerCommand buildPlayerCommand();
// A frame of play: the right stick aiming takes the pointing for the pad, as the player's facing
// follows it.
void followCommandPointing(const PlayerCommand& command);

// The pad points: the right stick took the facing in play, or a focus move was made on a screen.
// Moving the mouse or pressing one of its buttons hands the pointing back to the mouse. While the
// pad points, the cursor is hidden.
extern bool padPointing;

// Once per frame, by updateScreenCommon: who points, and the cursor's visibility by it.
void updatePointing();

// The pause binding, Escape (which always pauses), or Start.
bool pausePressed();
// Escape, the pause key, Start, or the pad's east button: back where Escape goes. A mouse button
// bound to pause is not among them: on the screens the buttons click.
bool backPressed();
// The pad's east button alone: back, on the screens where Escape has no part.
bool padBackPressed();
// The pad's south button: on the screens that Space or a click moves on, it does the same.
bool padSouthPressed();
