/*
 * Turns pad input into a focus that walks over the buttons a screen noted during the previous
 * frame. Notes gather in the next lists while updateFocus reads the current ones; it swaps them
 * once per frame, sorts the stops, applies a move and decides which button is pressed. The two
 * query functions then answer from that state for the rest of the frame.
 */
#include "screens/PadFocus.h"

#include "KEGamepad.h"
#include "input/Controls.h"
#include "objects/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct FocusStop {
    // Compared, never followed: the stops of a frame may outlive their screen by one update.
    const GameObject* button;
    Vec2 position;
};

struct ValueRow {
    const GameObject* minus;
    const GameObject* plus;
    const GameObject* other;
};

std::vector<FocusStop> stops;
std::vector<FocusStop> nextStops;
std::vector<ValueRow> rows;
std::vector<ValueRow> nextRows;
const GameObject* focused = nullptr;
const GameObject* pressed = nullptr;

enum Move { MoveNone, MoveUp, MoveDown, MoveLeft, MoveRight };

// The direction of the left stick past its dead zone, along its longer axis.
Move stickMove(const GamepadState& pad)
{
    Vec2 s = pad.leftStick;
    if (!pad.connected || s.length() <= 0.0f) {
        return MoveNone;
    }
    if (s.x * s.x > s.y * s.y) {
        return s.x > 0.0f ? MoveRight : MoveLeft;
    }
    return s.y > 0.0f ? MoveUp : MoveDown;
}

// A D-pad press, or the stick tilted into a new direction: one move each, no repeat.
Move focusMove()
{
    const struct {
        uint16_t button;
        Move move;
    } dpad[] = {{GamepadDpadUp, MoveUp},
                {GamepadDpadDown, MoveDown},
                {GamepadDpadLeft, MoveLeft},
                {GamepadDpadRight, MoveRight}};
    for (const auto& entry : dpad) {
        if (IsPadButtonTriggered(entry.button)) {
            return entry.move;
        }
    }
    const GamepadState* pad = ActiveGamepad();
    if (!pad) {
        return MoveNone;
    }
    Move now = stickMove(*pad);
    return now != stickMove(gamepadsPrevious[activeGamepad]) ? now : MoveNone;
}

// Heights within 1 unit count as one row: at y 100 and 100.5 the smaller x comes first, while 100
// and 102 put 102 first, since y grows upwards.
bool screenOrder(const FocusStop& a, const FocusStop& b)
{
    if (a.position.y > b.position.y + 1.0f || a.position.y < b.position.y - 1.0f) {
        return a.position.y > b.position.y;
    }
    return a.position.x < b.position.x;
}

// The null test keeps a missing focus from matching a row that was noted with a null member.
const ValueRow* rowOf(const GameObject* button)
{
    for (const ValueRow& row : rows) {
        if (button && (row.minus == button || row.plus == button || row.other == button)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

void updateFocus()
{
    stops.swap(nextStops);
    nextStops.clear();
    rows.swap(nextRows);
    nextRows.clear();
    pressed = nullptr;
    // Stable, so stops at the same place keep the order in which they were noted.
    std::stable_sort(stops.begin(), stops.end(), screenOrder);
    auto at =
        std::find_if(stops.begin(), stops.end(), [](const FocusStop& s) { return s.button == focused; });
    // A focused button that was not noted last frame, being hidden, dead or gone, loses the focus
    // here, before its pointer can be used for a move.
    if (at == stops.end()) {
        focused = nullptr;
    }
    Move move = focusMove();
    if (move != MoveNone && !stops.empty()) {
        padPointing = true;
        const ValueRow* row = rowOf(focused);
        if (row && (move == MoveLeft || move == MoveRight)) {
            pressed = move == MoveLeft ? row->minus : row->plus;
        } else if (!focused) {
            focused = stops.front().button;
        } else {
            int count = static_cast<int>(stops.size());
            int index = static_cast<int>(at - stops.begin());
            int step = move == MoveDown || move == MoveRight ? 1 : -1;
            // Adding count keeps the remainder from going negative: with 3 stops, index 0 and step
            // -1 give (0 - 1 + 3) % 3 = 2, the last stop.
            focused = stops[(index + step + count) % count].button;
        }
    }
    // Tested after the move, so south presses the newly focused button when both come in one
    // frame, and it replaces a value row's press.
    if (focused && IsPadButtonTriggered(GamepadA)) {
        padPointing = true;
        pressed = focused;
    }
}

void clearFocus()
{
    stops.clear();
    nextStops.clear();
    rows.clear();
    nextRows.clear();
    focused = nullptr;
    pressed = nullptr;
}

void noteFocusStop(GameObject* button)
{
    if (button->visible && button->alive) {
        nextStops.push_back(FocusStop{button, button->transform.position});
    }
}

void noteValueRow(GameObject* minus, GameObject* plus, GameObject* other)
{
    nextRows.push_back(ValueRow{minus, plus, other});
}

bool isPadFocused(const GameObject* button)
{
    return padPointing && button == focused;
}

bool isPadPressed(const GameObject* button)
{
    return button == pressed;
}
