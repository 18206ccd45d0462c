/*
 * Shows the bindings as clickable boxes and changes them in place. A slot number ties a box in
 * view.boxes to the entry of the same index in controlBindings.slots, and waitingSlot names the
 * box that is being rebound, if there is one. A click on a box only sets waitingSlot; later calls
 * of updateControlsView look for the press that fills it. The pictures hold no state of their own:
 * refresh derives them from controlBindings, waitingSlot and shown, so it has to run after a
 * change to those. The objects must be created before the view is shown or updated.
 */
#include "screens/ControlsView.h"

#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "input/KeyNames.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "objects/TextureList.h"
#include "screens/ControlsLayout.h"
#include "screens/KeyBox.h"
#include "screens/PadFocus.h"
#include "screens/ScreenCommon.h"

namespace layout = controlsLayout;

namespace {

// Second walking bindings share the rows of the first ones, in the right-hand column:
// BindWalkUpSecond gives row 0 and so (100, 168). A slot below it is its own row, so slot 1 sits
// at y = 168 - 38 = 130.
Vec2 boxPosition(int slot)
{
    const bool second = slot >= BindWalkUpSecond && slot <= BindWalkRightSecond;
    // Slots after the second walking bindings move back by 4, the number of slots in that column,
    // so that the rows run on without a gap. A change in the order of the slots has to be followed
    // here.
    const int row = second ? slot - BindWalkUpSecond : slot < BindWalkUpSecond ? slot : slot - 4;
    return Vec2(second ? layout::SecondBoxX : layout::FirstBoxX, layout::FirstRowY - row * layout::RowStep);
}

// With the mouse buttons swapped, a binding of the left button is done by the right one, and its
// box says so.
void refresh(ControlsView& view)
{
    const ControlsTextures& t = *view.textures;
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        const bool waiting = slot == view.waitingSlot;
        view.boxes[slot].box->texture = waiting ? t.keyBoxWaiting : t.keyBox;
        // The waiting box hides its name until a press arrives. Passing view.shown lets refresh
        // run on a hidden view without bringing its boxes up.
        showKeyBox(view.boxes[slot], handedInput(controlBindings.slots[slot]), view.shown, !waiting);
    }
    view.swapCheck->texture = controlBindings.swapMouseButtons ? t.boxChecked : t.boxUnchecked;
    view.rumbleCheck->texture = controlBindings.padRumble ? t.boxChecked : t.boxUnchecked;
}

// The first bindable key or mouse button that went down in this frame, as bound (the swap undone).
bool newlyPressed(KeyOrMouse* input)
{
    // When two inputs go down in the same frame, the one that stands first in BindableInputs wins.
    for (const BindableInput& bindable : BindableInputs) {
        const bool down = bindable.mouse ? IsMouseTriggered(bindable.code) : IsKeyTriggered(bindable.code);
        // handedInput turns the bound input into the shown one in refresh and the pressed one into
        // the bound one here, so it must undo itself when applied twice.
        if (down) {
            *input = handedInput(KeyOrMouse{bindable.mouse, bindable.code});
            return true;
        }
    }
    // The caller's input is left unset, so it may be read only after a true result.
    return false;
}

}  // namespace

void listControlsTextures(ControlsTextures& t, TextureList& list)
{
    list.add(".\\data\\Menu\\backgroundControls.png", &t.background);
    listKeyBoxTextures(&t.keyBox, &t.keyNames, list);
    list.add(".\\data\\Menu\\keyBoxWaiting.png", &t.keyBoxWaiting);
    list.add(".\\data\\Menu\\boxUnchecked.png", &t.boxUnchecked);
    list.add(".\\data\\Menu\\boxChecked.png", &t.boxChecked);
    list.add(".\\data\\Menu\\defaultsButton.png", &t.defaults);
    list.add(".\\data\\Menu\\backButton.png", &t.back);
}

// unloadOptionsTextures frees what is gathered here, so a texture added to listControlsTextures
// has to be added here as well.
void collectControlsTextures(const ControlsTextures& t, std::vector<Texture*>* list)
{
    list->insert(list->end(), {t.background, t.keyBox, t.keyNames, t.keyBoxWaiting, t.boxUnchecked,
                               t.boxChecked, t.defaults, t.back});
}

void createControlsView(ControlsView& view, const ControlsTextures& t, float backgroundLayer,
                        float controlLayer)
{
    view = ControlsView{};
    // The view keeps a pointer to the textures, not a copy, so they must outlive it.
    view.textures = &t;
    // Zero is a real slot, so the cleared view would otherwise start with its first box waiting.
    view.waitingSlot = -1;
    view.background = addScreenObject("ControlsBG", 0, 0, 800, 600, t.background, backgroundLayer);
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        const Vec2 at = boxPosition(slot);
        view.boxes[slot] = addKeyBox("KeyBox", at.x, at.y, layout::BoxWidth, layout::BoxHeight, t.keyBox,
                                     t.keyNames, controlLayer, true);
    }
    const float size = layout::CheckSize;
    view.swapCheck = addButtonObject("SwapCheck", layout::FirstBoxX, layout::SwapRowY, size, size,
                                     t.boxUnchecked, controlLayer);
    view.rumbleCheck = addButtonObject("RumbleCheck", layout::FirstBoxX, layout::RumbleRowY, size, size,
                                       t.boxChecked, controlLayer);
    view.defaults = addButtonObject("Defaults", layout::DefaultsX, layout::ButtonsY, layout::ButtonWidth,
                                    layout::ButtonHeight, t.defaults, controlLayer);
    view.back = addButtonObject("ControlsBack", layout::BackX, layout::ButtonsY, layout::ButtonWidth,
                                layout::ButtonHeight, t.back, controlLayer);
    // This also runs refresh, which replaces the check box pictures given above with those that
    // fit the bindings.
    setControlsViewVisible(view, false);
}

void removeControlsView(ControlsView& view)
{
    GameObject* singles[] = {view.background, view.swapCheck, view.rumbleCheck, view.defaults, view.back};
    for (GameObject* object : singles) {
        removeObject(object);
    }
    for (KeyBox& box : view.boxes) {
        removeKeyBox(box);
    }
    view = ControlsView{};
    view.waitingSlot = -1;
}

void setControlsViewVisible(ControlsView& view, bool visible)
{
    // Set before refresh, which reads it to decide whether the key boxes show. Showing or hiding
    // the view also drops a wait that was under way.
    view.shown = visible;
    view.waitingSlot = -1;
    GameObject* singles[] = {view.background, view.swapCheck, view.rumbleCheck, view.defaults, view.back};
    for (GameObject* object : singles) {
        setShown(object, visible);
    }
    refresh(view);
    if (visible) {
        const Vec2 mouse = mouseWorldPosition();
        for (GameObject* object : singles) {
            buttonHovered(object, mouse);
        }
        for (const KeyBox& box : view.boxes) {
            buttonHovered(box.box, mouse);
        }
    }
}

bool updateControlsView(ControlsView& view)
{
    if (view.waitingSlot >= 0) {
        KeyOrMouse input;
        // The pad's buttons are looked at before the keys, so a cancel wins over a key pressed in
        // the same frame.
        const bool cancelled = IsPadButtonTriggered(GamepadB) || IsPadButtonTriggered(GamepadStart);
        if (cancelled) {
            view.waitingSlot = -1;
        } else if (newlyPressed(&input)) {
            // Escape ends the wait and leaves the old binding, except on the pause slot, where it
            // is bound like another key.
            if (input != keyInput(KeyEscape) || view.waitingSlot == BindPause) {
                bindInput(controlBindings, view.waitingSlot, input);
            }
            view.waitingSlot = -1;
            refresh(view);
            // The press that bound is not also a click on what lies under the cursor.
            return false;
        }
        refresh(view);
        // A cancelling press stops here, or backPressed below could take the same press and leave
        // the view as well.
        if (view.waitingSlot >= 0 || cancelled) {
            return false;
        }
    }
    if (backPressed()) {
        return true;
    }
    const Vec2 mouse = mouseWorldPosition();
    bool left = buttonClicked(view.back, mouse);
    if (buttonClicked(view.defaults, mouse)) {
        // Replaces the whole set, so the swap and the rumble go back to their defaults along with
        // the keys.
        controlBindings = DefaultBindings;
    }
    if (buttonClicked(view.swapCheck, mouse)) {
        controlBindings.swapMouseButtons = !controlBindings.swapMouseButtons;
    }
    if (buttonClicked(view.rumbleCheck, mouse)) {
        controlBindings.padRumble = !controlBindings.padRumble;
    }
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        if (buttonClicked(view.boxes[slot].box, mouse)) {
            // The wait is first served in the next call, so the click that chose the box is not
            // itself taken as the new binding.
            view.waitingSlot = slot;
        }
    }
    // Runs after the clicks are handled, so a changed check box or a box that starts to wait shows
    // it in this frame.
    refresh(view);
    return left;
}
