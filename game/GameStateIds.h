#pragma once
// The ids of the game's states, for code that switches state without needing the states
// themselves. Any distinct values of zero or more would do, as the state manager only looks them
// up; these are the ids the screens have always had. The negative ids, GameStateQuit and
// GameStateRestart, are the engine's.

#include "KEStateManager.h"

constexpr GameStateId StateLevel = 2;
constexpr GameStateId StateMainMenu = 9;
constexpr GameStateId StateHowToPlay = 11;
constexpr GameStateId StateLogo = 14;
constexpr GameStateId StateLose = 22;
constexpr GameStateId StateWin = 23;
constexpr GameStateId StateCredits = 24;
constexpr GameStateId StateOptions = 144;
