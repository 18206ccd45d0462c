#pragma once
// The game's states, registered in one table, and the game's state as a whole.

#include "GameStateIds.h"

// Registers the eight states in the game's order; the logo screen is the first to run.
void RegisterGameStates();

// Every module's state back to its value at program start: the settings, the run, the room, the
// level and each screen's own.
void resetGameState();
