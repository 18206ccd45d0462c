#pragma once
// The Controls view of the options: which key or mouse button does each thing of play, a box a
// binding, clicked and then rebound by the next key or button pressed; the mouse buttons' swap,
// the pad's rumble and the way back to the defaults. It changes the bindings in use, which the
// options save.

#include "input/Controls.h"
#include "screens/KeyBox.h"

#include <vector>

struct GameObject;
struct Texture;
class TextureList;

struct ControlsTextures {
    Texture* background;
    Texture* keyBox;
    Texture* keyBoxWaiting;
    Texture* keyNames;
    Texture* boxUnchecked;
    Texture* boxChecked;
    Texture* defaults;
    Texture* back;
};

void listControlsTextures(ControlsTextures& textures, TextureList& list);
// Appends them to a list, in the same order.
void collectControlsTextures(const ControlsTextures& textures, std::vector<Texture*>* list);

struct ControlsView {
    const ControlsTextures* textures;
    GameObject* background;
    KeyBox boxes[BindingSlotCount];
    GameObject* swapCheck;
    GameObject* rumbleCheck;
    GameObject* defaults;
    GameObject* back;
    // The slot whose box was clicked and waits for its new key; -1 for none.
    int waitingSlot;
    bool shown;
};

// Creates the view's objects, hidden, with the background at backgroundLayer and the rest at
// controlLayer.
void createControlsView(ControlsView& view, const ControlsTextures& textures, float backgroundLayer,
                        float controlLayer);
// Takes the view's objects out of play.
void removeControlsView(ControlsView& view);
void setControlsViewVisible(ControlsView& view, bool visible);
// One frame of the shown view. True when the player leaves it: its back button, or the back
// keys (Escape, Start, east) while no box waits. A waiting box takes the first bindable key or
// mouse button pressed; Escape cancels the wait (for pause it binds Escape, which pauses anyway)
// and so do the pad's east button and Start.
bool updateControlsView(ControlsView& view);
