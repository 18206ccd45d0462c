#pragma once
// The game's controls read from the keyboard and mouse and from the pad in use, side by side:
// either device does each thing, and keyboard and mouse play is what it is without a pad.
//
// The pad: the left stick walks (as W, A, S and D held), the right stick aims, the right trigger
// held catches, the left bumper raises and lowers the shield, the south button releases the
// shockwave, Start pauses; on the screens the D-pad and the left stick move a focus between the
// buttons, south presses the focused one and east goes back.

#include "KEMath.h"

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
