#pragma once
// The main menu: play, how-to-play, credits, options, fullscreen and exit, with the menu music.
// Exit opens a confirmation; only its yes button quits.

#include "screens/ConfirmView.h"

struct GameObject;
struct SoundAsset;

enum { MenuButtonCount = 6 };

struct MainMenuState {
    // In handling order: "InstructionsB", "PlayB", "ExitB", "OptionsB", "fullSCBM", "CreditsB".
    GameObject* buttons[MenuButtonCount] = {};
    GameObject* background = nullptr;
    // "exitBackground" with "yesB" and "noB".
    ConfirmView exitConfirm = {};
    SoundAsset* music = nullptr;
    // The exit confirmation is showing; set by the exit button, cleared only by its no button.
    bool exitConfirmOpen = false;
};
extern MainMenuState mainMenu;

void mainMenuLoad();
void mainMenuInit();
void mainMenuUpdate();
void mainMenuUnload();
