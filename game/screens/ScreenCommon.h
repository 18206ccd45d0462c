#pragma once
// What every screen shares: the draw and free callbacks, the per-frame handling of F11, Alt+F4
// and the cursor, and the hover/click model of buttons.

#include <cstdint>

#include "GameStateIds.h"
#include "KEMath.h"
#include "KEStateManager.h"

struct GameObject;
struct buttons;
struct Texture;

// White at alpha 0x55: an idle button is drawn at about one third opacity.
constexpr uint32_t ButtonIdleColor = 0x55FFFFFF;

// The current screen's "cursor" object; replaced by each screen's init.
extern GameObject* cursorObject;

// Shared state callbacks.
void drawScreen();
void freeScreen();
void freeScreenAndSound();

// First step of every screen's update: F11, Alt+F4, then the cursor follows the mouse.
void updateScreenCommon();
void toggleFullscreen();
void applyWindowResolution();
void applyGroupVolumes();

// Screen objects. Each is added to the ObjectList at rotation 0 with the shared unit square.
GameObject* addScreenObject(GameObject* object, const char* name, float x, float y, float width, float height,
                            Texture* texture, float layer);
GameObject* addScreenObject(const char* name, float x, float y, float width, float height, Texture* texture,
                            float layer);
// A button: idle colour set once, drawn idle until the first hover test.
GameObject* addButtonObject(GameObject* object, const char* name, float x, float y, float width, float height,
                            Texture* texture, float layer);
GameObject* addButtonObject(const char* name, float x, float y, float width, float height, Texture* texture,
                            float layer);
buttons* addLinkButton(const char* name, float x, float y, float width, float height, Texture* texture,
                       float layer, GameStateId targetState);
// The "cursor" object at the mouse, the last object of every screen; sets cursorObject.
GameObject* addCursorObject();

// The hover/click model: hovered (edges included) draws the image's own colours, otherwise the
// idle tint. True when hovered and the left button went down this frame.
bool buttonClicked(GameObject* button, Vec2 mouse);
// The hover half of it alone; true when hovered.
bool buttonHovered(GameObject* button, Vec2 mouse);
// Shows or hides through the visible flag alone.
void setShown(GameObject* object, bool shown);
// Shows or hides through the visible, active and alive flags together.
void setPresent(GameObject* object, bool present);

// The fullscreen button's icons, chosen by fullscreenOn.
Texture* fullscreenIcon(Texture* fullScreenIcon, Texture* smallScreenIcon);
// Every frame: the icon by fullscreenOn, then hover/click, a click toggling fullscreen.
// True when clicked.
bool updateFullscreenButton(GameObject* button, Vec2 mouse, Texture* fullScreenIcon,
                            Texture* smallScreenIcon);
