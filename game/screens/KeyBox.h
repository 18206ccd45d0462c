#pragma once
// A key box: a box and, over it, the name of a key or mouse button, as the Controls view and the
// how-to-play controls page show the player's keys as bound.

#include "input/Controls.h"

struct GameObject;
struct Texture;
class TextureList;

struct KeyBox {
    GameObject* box;
    GameObject* name;
};

// The box image and the image of every key's name (input/KeyNames.h).
void listKeyBoxTextures(Texture** box, Texture** names, TextureList& list);

// Adds the box (a button, hovered and clicked as one, or a plain image) and the name over it, in
// the same layer, hidden.
KeyBox addKeyBox(const char* name, float x, float y, float width, float height, Texture* box, Texture* names,
                 float layer, bool button);
// Shows the box and the input's name in it, or hides both; the name alone stays hidden for an
// input without one or when nameShown is false.
void showKeyBox(const KeyBox& keyBox, KeyOrMouse input, bool shown, bool nameShown = true);
void removeKeyBox(KeyBox& keyBox);
