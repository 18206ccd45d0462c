#pragma once
// Runs the game's real states frame by frame through the engine harness, with what the program
// entry sets up around them: the shared square mesh, the cursor image, the AudioManager and the
// eight registered states. Settings and screen state start as at program start.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "EngineHarness.h"
#include "KEMath.h"

struct GameObject;

class ScreenRun {
public:
    explicit ScreenRun(GameStateId firstState, int width = 800, int height = 600);
    ~ScreenRun();

    bool started() const { return engine.started(); }
    ScriptFrame at(int frame) { return engine.at(frame); }
    int runFrames(int frames) { return engine.runFrames(frames); }
    const Picture& picture(int frame) const { return engine.picture(frame); }

    // In that frame (1 or later), the cursor moves onto the world point that `where` gives at
    // the end of the frame before, as the window then shows it.
    ScriptFrame pointAt(int frame, std::function<Vec2()> where);
    ScriptFrame pointAt(int frame, Vec2 world);
    // The cursor onto the centre of the object the pointer then holds (a screen's own pointer,
    // which its init sets).
    ScriptFrame pointAt(int frame, GameObject* const& object);
    // The cursor there and the left button down in that frame, up in the next: one click.
    void clickAt(int frame, Vec2 world);
    void clickOn(int frame, GameObject* const& object);

    EngineRun engine;
};

// The client pixel (y downwards) at which the camera shows a world point in a client area of
// that size: the 800 x 600 design area whole and centred.
void worldToClient(Vec2 world, int width, int height, int* x, int* y);

// The world centre of an object.
Vec2 centreOf(const GameObject* object);

// Reads the frame just drawn, draws the current screen again after `change` and returns how many
// pixels differ; `undo` puts back what `change` changed.
size_t pixelsDifferingWhenDrawnAgain(const std::function<void()>& change, const std::function<void()>& undo);

// Reads the frame just drawn (its squares batched), draws the current screen again with one draw
// call per object and returns how many pixels differ.
size_t pixelsDifferingWhenDrawnOneByOne();
