#include "GameStates.h"

void RegisterGameStates()
{
    RegisterState(StateLogo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateMainMenu, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateLose, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateWin, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateHowToPlay, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateCredits, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateOptions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterState(StateLevel, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
