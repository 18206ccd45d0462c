#pragma once
// The game is a set of states, each a bundle of six callbacks. Game code switches state only by
// writing nextState; the switch happens after the current frame has been drawn. The main loop
// also keeps the frame clock that paces frames at maxFrameRate.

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

// Appends a state; null callbacks do nothing. A second registration of an id is ignored.
void RegisterState(GameStateId id, StateFunction load, StateFunction init, StateFunction update,
                   StateFunction draw, StateFunction free, StateFunction unload);
// Empties the state table and binds no-ops, so that a process can run the loop more than once.
void ClearStates();
// Sets next, current and previous state to id and binds its callbacks.
void SetInitialState(GameStateId id);
// Binds the callbacks of currentState; an unregistered id keeps those bound before.
void BindCurrentState();
// Runs states frame by frame until the current state becomes GameStateQuit.
void RunMainLoop();

// Called in every frame once it is drawn, before it is presented: the test harness reads the
// picture and looks at the game here. Null in the game.
extern void (*frameDrawnHook)();

// ---- Frame clock ------------------------------------------------------------------------------

extern double frameStartTime;
extern double frameEndTime;
// Duration of the last completed frame in seconds, and its inverse.
extern double frameTime;
extern double frameRate;
extern double maxFrameRate;
extern int32_t frameCount;

// The performance counter in seconds, split so that large counts keep their precision.
double ReadClockSeconds();
// Seconds since the epoch: the calendar time the game seeds its random numbers with.
int64_t ReadCalendarTime();
// Sets the clock to a 60 frames per second start: no frames completed, the last one 1/60 s long.
void ResetFrameClock();
