/*
 * Gives the screens their common frame step, their ways of adding objects and their button tests.
 * updateScreenCommon runs first in a frame and settles whether the pad or the mouse points; the
 * button functions called later in that frame read the same padPointing, so hover means either the
 * pad's focus or the mouse lying over the button. The adding functions all end in the
 * addScreenObject that takes a ready object, which lets a derived type such as buttons go the same
 * way as a plain GameObject.
 */
#include "screens/ScreenCommon.h"

#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"
#include "audio/AudioManager.h"
#include "input/Controls.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/PadFocus.h"
#include "settings/Settings.h"

GameObject* cursorObject = nullptr;

namespace {

// What padPointing was at the last update, kept to notice a change between pad and mouse.
bool cursorHiddenByPad = false;

// Only a change of hands shows or hides the cursor; a screen may hide it for reasons of its own.
void showCursorByPointing()
{
    if (cursorObject && padPointing != cursorHiddenByPad) {
        cursorObject->visible = !padPointing;
    }
    // Noted even while there is no cursor object; addCursorObject sets the visibility of a new one
    // itself.
    cursorHiddenByPad = padPointing;
}

}  // namespace

void drawScreen()
{
    camera.fitCameraToWindow();
    drawObjects(camera);
}

void freeScreen()
{
    // The focus goes first, since it is tied to buttons among the objects cleared next.
    clearFocus();
    clearObjects();
}

// For screens whose sounds must end with them; after plain freeScreen they play on into the next
// screen.
void freeScreenAndSound()
{
    clearFocus();
    clearObjects();
    audioManager.stopAll();
}

void updateScreenCommon()
{
    if (IsKeyTriggered(KeyF11)) {
        toggleFullscreen();
    }
    if (IsKeyDown(KeyAlt) && IsKeyTriggered(KeyF4)) {
        RequestQuit();
    }
    if (cursorObject) {
        cursorObject->transform.position = mouseWorldPosition();
    }
    // Pointing is brought up to date before the cursor and the focus, so that neither acts on the
    // last frame's device.
    updatePointing();
    showCursorByPointing();
    updateFocus();
    // Whatever changed an option last frame (a button, F11) is saved here, on every screen.
    saveSettingsWhenChanged();
}

void toggleFullscreen()
{
    // The option flips first: the window calls below, the button's icon and the saving of options
    // all read it. The windowed size is set again only on the way back from fullscreen.
    settings.fullscreenOn = !settings.fullscreenOn;
    SetFullscreen(settings.fullscreenOn);
    if (!settings.fullscreenOn) {
        applyWindowResolution();
    }
}

void applyWindowResolution()
{
    int index = settings.resolutionIndex;
    // An index outside the table falls back to 0, which is 800 x 600; the stored option itself
    // stays as it is.
    if (index < 0 || index >= ResolutionCount) {
        index = 0;
    }
    SetClientSize(WindowedResolutions[index].width, WindowedResolutions[index].height);
}

// Levels run from 0 to 10 and become volumes from 0 to 1, so level 7 gives 0.7. A group switched
// off gets volume 0 but keeps its level for when it is switched on again. Call this after changing
// any of the four options.
void applyGroupVolumes()
{
    audioManager.setGroupVolume(EffectsGroup, settings.sfxEnabled ? settings.sfxLevel / 10.0f : 0.0f);
    audioManager.setGroupVolume(MusicGroup, settings.musicEnabled ? settings.musicLevel / 10.0f : 0.0f);
}

GameObject* addScreenObject(GameObject* object, const char* name, float x, float y, float width, float height,
                            Texture* texture, float layer)
{
    addObject(object, name, x, y, width, height, 0.0f, unitSquareMesh, texture);
    object->layer = layer;
    return object;
}

GameObject* addScreenObject(const char* name, float x, float y, float width, float height, Texture* texture,
                            float layer)
{
    return addScreenObject(new GameObject, name, x, y, width, height, texture, layer);
}

GameObject* addButtonObject(GameObject* object, const char* name, float x, float y, float width, float height,
                            Texture* texture, float layer)
{
    addScreenObject(object, name, x, y, width, height, texture, layer);
    // The tint is set once here; afterwards buttonHovered merely switches modColorEnabled, so the
    // idle colour is still there when the hover ends.
    object->modColor = ButtonIdleColor;
    object->modColorEnabled = true;
    return object;
}

GameObject* addButtonObject(const char* name, float x, float y, float width, float height, Texture* texture,
                            float layer)
{
    return addButtonObject(new GameObject, name, x, y, width, height, texture, layer);
}

buttons* addLinkButton(const char* name, float x, float y, float width, float height, Texture* texture,
                       float layer, GameStateId targetState)
{
    buttons* button = new buttons;
    addButtonObject(button, name, x, y, width, height, texture, layer);
    button->targetState = targetState;
    return button;
}

GameObject* addCursorObject()
{
    Vec2 mouse = mouseWorldPosition();
    cursorObject = addScreenObject("cursor", mouse.x, mouse.y, 50.0f, 50.0f, cursorTexture, 50.0f);
    // Set here because showCursorByPointing acts on changes alone and would leave a cursor made
    // during pad use visible.
    cursorObject->visible = !padPointing;
    return cursorObject;
}

bool buttonHovered(GameObject* button, Vec2 mouse)
{
    const Transform& t = button->transform;
    // While the pad points, its focus stands for the mouse's hover.
    bool hovered = padPointing ? isPadFocused(button) : PointInRect(mouse, t.position, t.scale.x, t.scale.y);
    button->modColorEnabled = !hovered;
    return hovered;
}

// Call it every frame for each button that can be used, not just when a click is expected: it also
// notes the button as a stop for the pad's focus and refreshes its tint. A mouse click needs the
// hover, while a pad press is asked for separately.
bool buttonClicked(GameObject* button, Vec2 mouse)
{
    noteFocusStop(button);
    const bool hovered = buttonHovered(button, mouse);
    return (hovered && IsMouseTriggered(MouseLeft)) || isPadPressed(button);
}

void setShown(GameObject* object, bool shown)
{
    object->visible = shown;
}

void setPresent(GameObject* object, bool present)
{
    object->visible = present;
    object->active = present;
    object->alive = present;
}

// The icon shows what a click leads to: the small screen while fullscreen is on, the full screen
// otherwise.
Texture* fullscreenIcon(Texture* fullScreenIcon, Texture* smallScreenIcon)
{
    return settings.fullscreenOn ? smallScreenIcon : fullScreenIcon;
}

bool updateFullscreenButton(GameObject* button, Vec2 mouse, Texture* fullScreenIcon, Texture* smallScreenIcon)
{
    // Chosen before the click is tested, so after a toggle by this button the new icon appears
    // with the next frame's call.
    button->texture = fullscreenIcon(fullScreenIcon, smallScreenIcon);
    if (!buttonClicked(button, mouse)) {
        return false;
    }
    toggleFullscreen();
    return true;
}
