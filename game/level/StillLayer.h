#pragma once
// The room's still layer: the floor, walls and holes never change while a room is played, so they
// are drawn once and kept as a copy of the frame at the client area's size (drawn again whenever
// that size changes), which the floor then draws each frame as one square over the client area,
// with the same pixels. The walls and holes are drawn by the floor, not by the object list.

#include "KEMath.h"

struct GameObject;
struct Texture;

// The room's floor, for the HUD to add to the object list; it draws the layer once
// holdStillLayer has given it the room's walls and holes.
GameObject* newStillLayerFloor();
// For every init, once the room and its floor are built: the floor takes over the drawing of
// the walls and holes.
void holdStillLayer(GameObject* floor);
// The floor, walls and holes drawn each by itself again (held false) or through the layer
// (true): for comparing the two.
void showStillLayer(bool held);
// The copy the floor draws, or null when it draws itself; `square` gets the square it is drawn
// as, in the world.
Texture* stillLayerCopy(const GameObject* floor, Transform* square);
// Releases the copy, with the level's other images.
void releaseStillLayer();
