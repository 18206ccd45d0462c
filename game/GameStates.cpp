/*
 * Ties each state id to its load, init, update, draw, free and unload functions, and returns the
 * game's module-level state to its starting values. The eight states share drawScreen for drawing
 * and differ in how they free: the main menu, the lose screen and the level use
 * freeScreenAndSound, the others freeScreen. A new screen that keeps state in a global needs a
 * registration and a line in the reset.
 */
#include "GameStates.h"

#include "gameplay/Room.h"
#include "gameplay/RoomLayout.h"
#include "gameplay/RunState.h"
#include "input/Controls.h"
#include "level/Level.h"
#include "screens/EndScreens.h"
#include "screens/LogoScreen.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/PageScreens.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

void RegisterGameStates()
{
    RegisterState(StateLogo, logoLoad, logoInit, logoUpdate, drawScreen, freeScreen, logoUnload);
    RegisterState(StateMainMenu, mainMenuLoad, mainMenuInit, mainMenuUpdate, drawScreen, freeScreenAndSound,
                  mainMenuUnload);
    RegisterState(StateLose, loseLoad, loseInit, loseUpdate, drawScreen, freeScreenAndSound, loseUnload);
    RegisterState(StateWin, winLoad, winInit, winUpdate, drawScreen, freeScreen, winUnload);
    RegisterState(StateHowToPlay, howToPlayLoad, howToPlayInit, howToPlayUpdate, drawScreen, freeScreen,
                  howToPlayUnload);
    RegisterState(StateCredits, creditsLoad, creditsInit, creditsUpdate, drawScreen, freeScreen,
                  creditsUnload);
    RegisterState(StateOptions, optionsLoad, optionsInit, optionsUpdate, drawScreen, freeScreen,
                  optionsUnload);
    RegisterState(StateLevel, levelLoad, levelInit, levelUpdate, drawScreen, freeScreenAndSound, levelUnload);
}

void resetGameState()
{
    // Each struct is assigned whole from a fresh value, so a field added to one of them is reset
    // with no change here.
    settings = Settings{};
    runState = RunState{};
    roomHistory = {};
    enemyList = {};
    levelState = LevelState{};
    logoScreen = LogoScreenState{};
    mainMenu = MainMenuState{};
    loseScreen = EndScreen{};
    winScreen = EndScreen{};
    howToPlayScreen = PageScreen{};
    creditsScreen = PageScreen{};
    optionsScreenView = OptionsView{};
    // Only the pointer is cleared; nothing is freed here.
    cursorObject = nullptr;
    padPointing = false;
}
