#include "KEStateManager.h"

#include "EngineState.h"
#include "KEDebugUI.h"
#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <algorithm>

GameStateId nextState = 0;
GameStateId currentState = 0;
GameStateId previousState = 0;

void (*frameDrawnHook)() = nullptr;

namespace {

struct StateEntry {
    GameStateId id;
    StateCallbacks callbacks;
};

void DoNothing() {}

// Stands in for a state with no work, so callbacks can be called without a null test.
const StateCallbacks NoCallbacks = {DoNothing, DoNothing, DoNothing, DoNothing, DoNothing, DoNothing};

StateEntry stateTable[MaxStates];
uint8_t stateCount = 0;
StateCallbacks active = NoCallbacks;
bool quitRequested = false;
// Whether the current state has been loaded and initialised by the loop.
bool stateStarted = false;

StateFunction OrNothing(StateFunction function)
{
    return function != nullptr ? function : DoNothing;
}

// What the window procedure does with each event of the window.
void WindowProc(const PlatformEvent& event)
{
    switch (event.type) {
    case PlatformEventKeyDown:
        InputKeyChanged(event.code, true);
        break;
    case PlatformEventKeyUp:
        InputKeyChanged(event.code, false);
        break;
    case PlatformEventMouseDown:
        InputMouseButtonChanged(event.code, true);
        break;
    case PlatformEventMouseUp:
        InputMouseButtonChanged(event.code, false);
        break;
    case PlatformEventMouseWheel:
        InputMouseWheel(event.wheel);
        break;
    case PlatformEventClose:
        engineWindow.windowOpen = false;
        break;
    case PlatformEventPadAdded:
        GamepadsChanged();
        break;
    }
}

// One frame: input, the state's update and draw, presentation, then the limiter sleeps out what
// is left of the frame budget.
void RunFrame()
{
    engineClock.frameStartTime = ReadClockSeconds();
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
    GraphicsFrameBegin();
    DebugUIFrameBegin();
    SystemUpdate();
    if (!engineWindow.windowOpen) {
        RequestQuit();
    }
    active.update();
    // A quit asked for is never replaced by a state that the rest of the update chose.
    if (quitRequested) {
        nextState = GameStateQuit;
    }
    active.draw();
    FlushLines();
    DebugUIRender();
    if (frameDrawnHook != nullptr) {
        frameDrawnHook();
    }
    GraphicsFrameEnd();
    PlatformSwapBuffers();

    engineClock.frameEndTime = ReadClockSeconds();
    double budget = 1.0 / engineClock.maxFrameRate;
    double remaining = budget - (engineClock.frameEndTime - engineClock.frameStartTime);
    if (remaining > 0.0) {
        if (PlatformPacesFrames()) {
            // The system waits out the rest of the budget before it calls the next frame.
            engineClock.frameEndTime = engineClock.frameStartTime + budget;
        } else {
            // At most one budget, even when a clock read back from a damaged journal runs backwards.
            PlatformSleepMilliseconds(static_cast<unsigned>(std::min(remaining, budget) * 1000.0));
            engineClock.frameEndTime = ReadClockSeconds();
        }
    }
    engineClock.frameCount += 1;
    engineClock.frameTime = engineClock.frameEndTime - engineClock.frameStartTime;
    engineClock.frameRate = 1.0 / engineClock.frameTime;
}

// One step of the main loop: the current state started when it has not been (load and init, or
// only init after a restart), one frame of it, and once it has asked for another state, its end
// (free, and unload unless it restarts) and the switch. False once the loop is to end.
bool MainLoopStep()
{
    if (!stateStarted) {
        if (nextState == GameStateRestart) {
            nextState = currentState;
        } else {
            active.load();
        }
        active.init();
        stateStarted = true;
    }
    // Tested before the first frame too: an init that asks for another state runs no frame.
    if (currentState == nextState) {
        RunFrame();
        if (currentState == nextState) {
            return true;
        }
    }

    active.free();
    stateStarted = false;
    if (nextState != GameStateRestart) {
        active.unload();
        previousState = currentState;
        currentState = nextState;
        BindCurrentState();
    }
    return nextState != GameStateQuit;
}

}  // namespace

void RegisterState(GameStateId id, StateFunction load, StateFunction init, StateFunction update,
                   StateFunction draw, StateFunction free, StateFunction unload)
{
    // The first registration of an id wins; a repeat, or a new id when the table is full, is
    // dropped silently.
    for (uint8_t i = 0; i < stateCount; ++i) {
        if (stateTable[i].id == id) {
            return;
        }
    }
    if (stateCount == MaxStates) {
        return;
    }
    stateTable[stateCount].id = id;
    stateTable[stateCount].callbacks = {OrNothing(load), OrNothing(init), OrNothing(update),
                                        OrNothing(draw), OrNothing(free), OrNothing(unload)};
    ++stateCount;
}

void ClearStates()
{
    stateCount = 0;
    // The bound callbacks are a copy, so emptying the table alone would leave them running.
    active = NoCallbacks;
}

void RequestQuit()
{
    quitRequested = true;
    nextState = GameStateQuit;
}

// The state must already be registered, since its callbacks are looked up here. All three ids
// start equal, which lets the main loop enter its frames.
void SetInitialState(GameStateId id)
{
    quitRequested = false;
    nextState = id;
    currentState = id;
    previousState = id;
    BindCurrentState();
}

void BindCurrentState()
{
    if (currentState == GameStateQuit || currentState == GameStateRestart) {
        active = NoCallbacks;
        return;
    }
    for (uint8_t i = 0; i < stateCount; ++i) {
        if (stateTable[i].id == currentState) {
            active = stateTable[i].callbacks;
            return;
        }
    }
}

void RunMainLoop()
{
    if (nextState == GameStateQuit) {
        return;
    }
    stateStarted = false;
    PlatformRunLoop(MainLoopStep);
}

void SystemUpdate()
{
    PlatformEvent event;
    // Every waiting event is handled before UpdateInput, so the states it settles include all the
    // input up to this frame.
    while (PlatformPollEvent(&event)) {
        WindowProc(event);
    }
    UpdateInput();
    UpdateGamepads();
}
