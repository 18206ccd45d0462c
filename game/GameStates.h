#pragma once
// The game's states and their ids, registered in one table.

#include "KEStateManager.h"

constexpr GameStateId StateLevel = 2;
constexpr GameStateId StateMainMenu = 9;
constexpr GameStateId StateHowToPlay = 11;
constexpr GameStateId StateLogo = 14;
constexpr GameStateId StateLose = 22;
constexpr GameStateId StateWin = 23;
constexpr GameStateId StateCredits = 24;
constexpr GameStateId StateOptions = 144;

// Registers the eight states in the game's order; the logo screen is the first to run.
void RegisterGameStates();
