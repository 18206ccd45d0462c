#pragma once
// The level: the playing state. Its load starts a run, every init builds a room (the next room and
// a restarted run come by restarting the state), and its update plays the room or, paused, runs
// one of the views shown over the frozen room: the pause menu, a confirmation, the options and
// the how-to-play pages.

#include "screens/ConfirmView.h"
#include "screens/OptionsScreen.h"
#include "screens/PageScreens.h"

struct GameObject;
struct SoundAsset;
struct Texture;
class TextureList;

enum LevelMode {
    Paused = 0,
    Playing = 1,
    InOptions = 2,
    InHowToPlay = 3,
    ConfirmQuit = 4,
    ConfirmMainMenu = 5,
    ConfirmRestart = 6
};

constexpr const char* LevelLayoutFile = ".\\data\\newlayout.txt";

enum { LivesIcons = 5 };

// The heads-up display, rebuilt by every init.
struct LevelHud {
    GameObject* floor;
    GameObject* lives[LivesIcons];
    GameObject* bar;
    GameObject* barFill;
    GameObject* banner;
};

// In the order the pause menu step handles them.
enum PauseButton {
    PauseResume,
    PauseRestart,
    PauseOptions,
    PauseHowToPlay,
    PauseMainMenu,
    PauseQuit,
    PauseFullscreen,
    PauseButtonCount
};

// The views over the paused room, created hidden by every init.
struct PauseViews {
    GameObject* background;  // "ExitGameB", the pause menu's picture, titled "Paused"
    GameObject* buttons[PauseButtonCount];
    ConfirmView confirmation;
    OptionsView options;
    PageScreen howToPlay;  // no fullscreen button
};

// The level's own state; a fresh value is its program-start state.
struct LevelState {
    LevelMode mode = Playing;
    // The room file every init reads, as the game writes paths.
    const char* layoutPath = LevelLayoutFile;
    SoundAsset* music = nullptr;
    LevelHud hud = {};
    PauseViews pause = {};
};
extern LevelState levelState;

// The progress bar's left edge and its full width, reached when no point is left to win.
constexpr float BarFillLeft = 209.0f;
constexpr float BarFillPerPoint = 2.84f;

void levelLoad();
void levelInit();
void levelUpdate();
void levelUnload();

// Pause freezes the room under the pause menu and silences both groups; resume hides the menu and
// gives both groups their settings back.
void setLevelPaused(bool paused);

// Pause views, in PauseViews.cpp.
void listPauseTextures(TextureList& list);
void unloadPauseTextures();
// The images of the views the pause menu opens are kept only while the room is paused: released
// while it plays, read again when a view opens.
void releasePauseTextures();
void createPauseViews();
void showPauseMenu(bool shown);
void pauseMenuStep();
void confirmationStep();
void optionsViewStep();
void howToPlayViewStep();
void closeOptionsView();
void closeHowToPlayView();
void closeConfirmation();
