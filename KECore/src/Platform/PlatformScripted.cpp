/*
 * Key and button changes join one first-in, first-out queue that polling drains an event at a
 * time, while cursor and pad readings are copied from the current fields.
 */
#include "PlatformScripted.h"

void PlatformScriptedInput::key(int code, bool down)
{
    queue(down ? PlatformEventKeyDown : PlatformEventKeyUp, code, 0.0f);
}

void PlatformScriptedInput::button(int code, bool down)
{
    queue(down ? PlatformEventMouseDown : PlatformEventMouseUp, code, 0.0f);
}

void PlatformScriptedInput::queue(PlatformEventType type, int code, float wheel)
{
    events.push_back(PlatformEvent{type, code, wheel});
}

bool PlatformScriptedInput::pollEvent(PlatformEvent* event)
{
    // An empty queue leaves *event untouched.
    if (events.empty()) {
        return false;
    }
    *event = events.front();
    events.pop_front();
    return true;
}

void PlatformScriptedInput::cursorClientPosition(int* x, int* y)
{
    *x = cursorX;
    *y = cursorY;
}

bool PlatformScriptedInput::padState(int index, PlatformPadState* state)
{
    // The range test comes first, so a bad index never reaches padConnected; false leaves *state
    // unchanged.
    if (index < 0 || index >= PlatformMaxPads || !padConnected[index]) {
        return false;
    }
    *state = pads[index];
    return true;
}
