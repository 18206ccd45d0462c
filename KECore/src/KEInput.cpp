#include "KEInput.h"

#include "EngineState.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <cstring>

InputState engineInput = {};
const InputState& inputState = engineInput;

namespace {

// Virtual-key code of either Alt key, which the engine keeps at KeyAlt instead.
constexpr int VirtualKeyMenu = 18;

// Handed to mouseWheel by UpdateInput and then zeroed, so a wheel movement is seen for one frame.
float pendingWheel = 0.0f;

// What the window's events say between updates: whether each key and button is down now, and
// whether it went down at all since the last update. A press released before the update still
// counts as down for that one update, so that a tap shorter than a frame (a touchpad's
// tap-to-click, a quick key) is never lost.
uint8_t keysDown[256];
uint8_t keysPressed[256];
uint8_t buttonsDown[MouseButtonCount];
uint8_t buttonsPressed[MouseButtonCount];

bool IsDownState(uint8_t state)
{
    return state == KeyStateHeld || state == KeyStateTriggered;
}

// Down, or pressed since the last update: triggered when it was up at the last update, held
// otherwise; previous remembers this frame's state.
void AdvanceStates(uint8_t* states, uint8_t* previous, uint8_t* down, uint8_t* pressed, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t s = KeyStateUp;
        if (down[i] != 0 || pressed[i] != 0) {
            s = previous[i] != KeyStateUp ? KeyStateHeld : KeyStateTriggered;
        }
        pressed[i] = 0;
        states[i] = s;
        previous[i] = s;
    }
}

}  // namespace

bool IsKeyDown(uint8_t key)
{
    return IsDownState(engineInput.keyStates[key]);
}

bool IsKeyTriggered(uint8_t key)
{
    return engineInput.keyStates[key] == KeyStateTriggered;
}

bool IsMouseDown(uint8_t button)
{
    return button < MouseButtonCount && IsDownState(engineInput.mouseButtonStates[button]);
}

bool IsMouseTriggered(uint8_t button)
{
    return button < MouseButtonCount && engineInput.mouseButtonStates[button] == KeyStateTriggered;
}

void ClearInput()
{
    std::memset(engineInput.keyStates, 0, sizeof(engineInput.keyStates));
    std::memset(engineInput.keyStatesPrevious, 0, sizeof(engineInput.keyStatesPrevious));
    std::memset(engineInput.mouseButtonStates, 0, sizeof(engineInput.mouseButtonStates));
    std::memset(engineInput.mouseButtonStatesPrevious, 0, sizeof(engineInput.mouseButtonStatesPrevious));
    std::memset(keysDown, 0, sizeof(keysDown));
    std::memset(keysPressed, 0, sizeof(keysPressed));
    std::memset(buttonsDown, 0, sizeof(buttonsDown));
    std::memset(buttonsPressed, 0, sizeof(buttonsPressed));
    pendingWheel = 0.0f;
    engineInput.mouseWheel = 0.0f;
}

void InputKeyChanged(int virtualKey, bool down)
{
    if (virtualKey == VirtualKeyMenu) {
        virtualKey = KeyAlt;
    }
    if (virtualKey < 0 || virtualKey > 255) {
        return;
    }
    keysDown[virtualKey] = down ? 1 : 0;
    keysPressed[virtualKey] |= keysDown[virtualKey];
}

void InputMouseButtonChanged(int button, bool down)
{
    if (button < 0 || button >= MouseButtonCount) {
        return;
    }
    buttonsDown[button] = down ? 1 : 0;
    buttonsPressed[button] |= buttonsDown[button];
}

void InputMouseWheel(float notches)
{
    pendingWheel = notches;
}

void UpdateInput()
{
    int x = 0;
    int y = 0;
    PlatformGetCursorClientPosition(&x, &y);
    engineInput.mouseClientX = x;
    engineInput.mouseClientY = y;
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    engineInput.mouseInWindow = !(fx < 0.0f || fx > static_cast<float>(engineWindow.clientWidth) ||
                                  fy < 0.0f || fy > static_cast<float>(engineWindow.clientHeight));

    engineInput.mouseWheel = pendingWheel;
    pendingWheel = 0.0f;

    engineInput.mousePosition = Vec2(fx - static_cast<float>(engineWindow.clientWidth) * 0.5f,
                                     static_cast<float>(engineWindow.clientHeight) * 0.5f - fy);

    AdvanceStates(engineInput.keyStates, engineInput.keyStatesPrevious, keysDown, keysPressed, 256);
    AdvanceStates(engineInput.mouseButtonStates, engineInput.mouseButtonStatesPrevious, buttonsDown,
                  buttonsPressed, MouseButtonCount);
}
