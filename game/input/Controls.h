#pragma once
// The game's controls read from the keyboard and mouse and from the pad in use, side by side:
// either device does each thing, and keyboard and mouse play is what it is without a pad.
//
// The pad: the left stick walks (as W, A, S and D held), the right stick aims, the right trigger
// held catches, the left bumper raises and lowers the shield, the south button releases the
// shockwave, Start pauses; on the screens the D-pad and the left stick move a focus between the
// buttons (screens/PadFocus.h), south presses the focused one and east goes back.

#include "KEMath.h"

#include <cstdint>

// A key (a KEInput key code) or a mouse button (MouseLeft...).
struct KeyOrMouse {
    bool mouse;
    uint8_t code;
};

constexpr KeyOrMouse keyInput(uint8_t key)
{
    return KeyOrMouse{false, key};
}

constexpr KeyOrMouse mouseInput(uint8_t button)
{
    return KeyOrMouse{true, button};
}

// Which key or mouse button, and which pad button, does each thing. The sticks and the right
// trigger are not bound: they walk, aim and catch.
struct ControlBindings {
    KeyOrMouse walkUp;
    KeyOrMouse walkDown;
    KeyOrMouse walkLeft;
    KeyOrMouse walkRight;
    KeyOrMouse catchShots;
    KeyOrMouse shieldToggle;
    KeyOrMouse shockwave;
    KeyOrMouse pause;
    uint16_t padShieldToggle;
    uint16_t padShockwave;
    uint16_t padPause;
};

// W A S D, the left button catches, the right one toggles the shield, Space, Escape.
extern const ControlBindings DefaultBindings;
// The bindings in use, which every player command is built by.
extern ControlBindings controlBindings;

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

// The pause binding: Escape, or Start.
bool pausePressed();
// Escape, Start, or the pad's east button: back where Escape goes.
bool backPressed();
// The pad's east button alone: back, on the screens where Escape has no part.
bool padBackPressed();
// The pad's south button: on the screens that Space or a click moves on, it does the same.
bool padSouthPressed();
