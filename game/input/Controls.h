#pragma once
// The game's controls read from the keyboard and mouse and from the pad in use, side by side:
// either device does each thing, and keyboard and mouse play is what it is without a pad.
//
// The pad: the left stick walks (as W, A, S and D held), the right stick aims, the right trigger
// held catches, the left bumper raises and lowers the shield, the south button releases the
// shockwave, Start pauses; on the screens the D-pad and the left stick move a focus between the
// buttons, south presses the focused one and east goes back.

#include "KEMath.h"

struct GameObject;

// The pad points: the right stick took the facing in play, or a focus move was made on a screen.
// Moving the mouse or pressing one of its buttons hands the pointing back to the mouse. While the
// pad points, the cursor is hidden.
extern bool padPointing;

// Once per frame, by updateScreenCommon: who points, and the cursor's visibility by it.
void updatePointing();

// The walking directions held: the keys, or the left stick past its dead zone in the eighth of a
// turn around each direction (a diagonal holds two).
bool walkUpHeld();
bool walkDownHeld();
bool walkLeftHeld();
bool walkRightHeld();
// The right stick past its dead zone; the zero vector inside it.
Vec2 padAim();
bool catchHeld();
bool shieldTogglePressed();
bool shockwavePressed();
// Escape, or Start.
bool pausePressed();
// Escape, Start, or the pad's east button: back where Escape goes.
bool backPressed();
// The pad's east button alone: back, on the screens where Escape has no part.
bool padBackPressed();
// The pad's south button: on the screens that Space or a click moves on, it does the same.
bool padSouthPressed();

// The pad's focus on the screens. Every shown button a screen tests in a frame (buttonClicked) is
// a stop of the focus in the next frame, in screen order: top to bottom, then left to right. The
// first move of the D-pad or the left stick focuses the first stop, and each further move the
// next or the one before, round the ends; while the pad points, the focused button is drawn as a
// hovered one and south presses it. On a row of values, left and right press the row's minus and
// plus buttons instead.

// Once per frame, by updateScreenCommon.
void updateFocus();
// Forgets every stop and the focus, as a screen's objects go (the shared free callbacks).
void clearFocus();
// By buttonClicked: the button is a stop of the next frame when it is shown.
void noteFocusStop(GameObject* button);
// A row of values, noted each frame: left presses minus and right plus while the focus is on any
// of the three (a switch is its own minus and plus).
void noteValueRow(GameObject* minus, GameObject* plus, GameObject* other);
bool isPadFocused(const GameObject* button);
// The pad pressed this button in this frame.
bool isPadPressed(const GameObject* button);
