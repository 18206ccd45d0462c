#pragma once
// Keyboard and mouse as a per-frame snapshot that game code polls. The snapshot changes only in
// SystemUpdate, once per frame, before the state's update runs.

#include "KEMath.h"

#include <cstdint>

enum KeyState : uint8_t { KeyStateUp = 0, KeyStateHeld = 1, KeyStateTriggered = 2 };

// Windows virtual-key codes, as the game and the debug interface use them. Letters and digits
// are their upper-case ASCII codes ('A' 0x41, '0' 0x30).
enum : uint8_t {
    KeyBackspace = 0x08,
    KeyTab = 0x09,
    // Either Alt key is stored here, not at its virtual-key code 18.
    KeyAlt = 10,
    KeyEnter = 0x0D,
    KeyShift = 0x10,
    KeyCtrl = 0x11,
    KeyCapsLock = 0x14,
    KeyEscape = 0x1B,
    KeySpace = 0x20,
    KeyPageUp = 0x21,
    KeyPageDown = 0x22,
    KeyEnd = 0x23,
    KeyHome = 0x24,
    KeyLeft = 0x25,
    KeyUp = 0x26,
    KeyRight = 0x27,
    KeyDown = 0x28,
    KeyInsert = 0x2D,
    KeyDelete = 0x2E,
    KeyF1 = 0x70,
    KeyF4 = 0x73,
    KeyF11 = 0x7A,
    KeyF12 = 0x7B
};

enum : uint8_t { MouseLeft = 0, MouseRight = 1, MouseMiddle = 2, MouseButtonCount = 3 };

struct InputState {
    // KeyState values, computed at each update from the events since the previous one: a key or
    // button that went down since then counts as down in this frame even when it is up again.
    uint8_t keyStates[256];
    uint8_t keyStatesPrevious[256];
    uint8_t mouseButtonStates[MouseButtonCount];
    uint8_t mouseButtonStatesPrevious[MouseButtonCount];
    // Relative to the centre of the client area, x to the right, y upwards, in pixels.
    Vec2 mousePosition;
    // The cursor in client pixels, y downwards, as last read (the debug interface takes it).
    int mouseClientX;
    int mouseClientY;
    // Wheel movement of this frame in notches, positive away from the user; the last notch wins.
    float mouseWheel;
    // The cursor lies inside the client area, edges included.
    bool mouseInWindow;
};

// The engine's input module keeps it; the game only reads it.
extern const InputState& inputState;

bool IsKeyDown(uint8_t key);
bool IsKeyTriggered(uint8_t key);
bool IsMouseDown(uint8_t button);
bool IsMouseTriggered(uint8_t button);

// All keys and buttons up, current and previous.
void ClearInput();

// Raw changes between updates, from the window's events. Alt (18) is stored at KeyAlt.
void InputKeyChanged(int virtualKey, bool down);
void InputMouseButtonChanged(int button, bool down);
void InputMouseWheel(float notches);

// The per-frame snapshot: cursor, wheel, keys, buttons.
void UpdateInput();
