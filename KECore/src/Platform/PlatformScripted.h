#pragma once
// Readings scripted by a program that drives the engine without a person at the keys: the tests'
// frame harness and the bots of bench/playtest and bench/soak. Events wait in a queue until the
// engine polls them; the cursor, focus, Caps Lock and the pads read as they were last set. The
// clock is the program's own: each keeps game time its own way.

#include "Platform.h"

#include <deque>

struct PlatformScriptedInput : PlatformSource {
    std::deque<PlatformEvent> events;
    // Client pixels, y downwards.
    int cursorX = 0;
    int cursorY = 0;
    bool focus = true;
    bool capsLock = false;
    bool padConnected[PlatformMaxPads] = {};
    PlatformPadState pads[PlatformMaxPads] = {};

    // A key by its Windows virtual-key code, a mouse button (0 left, 1 right, 2 middle).
    void key(int code, bool down);
    void button(int code, bool down);
    void queue(PlatformEventType type, int code, float wheel);

    bool pollEvent(PlatformEvent* event) override;
    void cursorClientPosition(int* x, int* y) override;
    bool keyboardFocus() override { return focus; }
    bool capsLockOn() override { return capsLock; }
    bool padState(int index, PlatformPadState* state) override;
    // Game time passes without waiting.
    void sleepMilliseconds(unsigned) override {}

protected:
    ~PlatformScriptedInput() = default;
};
