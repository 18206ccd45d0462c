#pragma once
// The main menu: play, how-to-play, credits, options, fullscreen and exit, with the menu music.
// Exit opens a confirmation; only its yes button quits.

#include "screens/ConfirmView.h"

struct GameObject;
struct SoundAsset;

enum { MenuButtonCount = 6 };

// In handling order: "InstructionsB", "PlayB", "ExitB", "OptionsB", "fullSCBM", "CreditsB".
extern GameObject* menuButtons[MenuButtonCount];
extern GameObject* menuBackground;
// "exitBackground" with "yesB" and "noB".
extern ConfirmView exitConfirmView;
extern SoundAsset* menuMusic;
// The exit confirmation is showing; set by the exit button, cleared only by its no button.
extern bool exitConfirmOpen;

void mainMenuLoad();
void mainMenuInit();
void mainMenuUpdate();
void mainMenuUnload();
