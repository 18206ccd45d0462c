#pragma once
// The pad's focus on the screens. Every shown button a screen tests in a frame (buttonClicked) is
// a stop of the focus in the next frame, in screen order: top to bottom, then left to right. The
// first move of the D-pad or the left stick focuses the first stop, and each further move the
// next or the one before, round the ends; while the pad points, the focused button is drawn as a
// hovered one and south presses it. On a row of values, left and right press the row's minus and
// plus buttons instead.

struct GameObject;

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
