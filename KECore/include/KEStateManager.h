#pragma once
// The game is a set of states, each a bundle of six callbacks. Game code switches state only by
// writing nextState; the switch happens after the current frame has been drawn. The main loop
// paces its frames by the frame clock at maxFrameRate.

#include "KEFrameClock.h"

#include <cstdint>

typedef int32_t GameStateId;

// Leaves the main loop.
constexpr GameStateId GameStateQuit = -1;
// Runs the current state's free and init again, without unload and load.
constexpr GameStateId GameStateRestart = -2;

typedef void (*StateFunction)();

struct StateCallbacks {
    StateFunction load;
    StateFunction init;
    StateFunction update;
    StateFunction draw;
    StateFunction free;
    StateFunction unload;
};

enum { MaxStates = 64 };

extern GameStateId nextState;
extern GameStateId currentState;
extern GameStateId previousState;

// Asks to leave the main loop at the end of this frame (nextState becomes GameStateQuit). Unlike a
// plain write of nextState, the request holds: whatever else writes nextState later in the frame
// (the stairs, the last life lost), the loop quits. A close request of the window (its close
// button, SIGTERM, SIGINT, SIGHUP) asks the same way.
void RequestQuit();

// Appends a state; null callbacks do nothing. A second registration of an id is ignored.
void RegisterState(GameStateId id, StateFunction load, StateFunction init, StateFunction update,
                   StateFunction draw, StateFunction free, StateFunction unload);
// Empties the state table and binds no-ops, so that a process can run the loop more than once.
void ClearStates();
// Sets next, current and previous state to id, forgets any quit asked for, and binds the
// callbacks of id.
void SetInitialState(GameStateId id);
// Binds the callbacks of currentState; an unregistered id keeps those bound before.
void BindCurrentState();
// Runs states frame by frame until the current state becomes GameStateQuit.
void RunMainLoop();
// One frame's event pump: the window's events into input and the close request, then the
// per-frame snapshots of input and the gamepads. RunMainLoop calls it once per frame.
void SystemUpdate();

// Called in every frame once it is drawn, before it is presented: the test harness reads the
// picture and looks at the game here. Null in the game.
extern void (*frameDrawnHook)();
