#pragma once
// The room's still layer: the floor, walls and holes never change while a room is played, so they
// are drawn once and kept in a texture of the client area's size (again whenever that size changes),
// shown each frame as one square in the floor's place, with the same pixels.

struct GameObject;
struct Texture;

// Gathers the floor and the room's walls and holes, hides them and adds the layer's square right
// after the floor; for every init, once the room and the floor are built.
void createStillLayer(GameObject* floor);
// Draws the floor, walls and holes themselves again (shown false) or through the layer (true):
// for comparing the two.
void showStillLayer(bool shown);
// The texture the layer was last drawn into, or null.
Texture* stillLayerTexture();
// Releases the texture, with the level's other images.
void releaseStillLayer();
