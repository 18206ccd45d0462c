#pragma once
// The screens that end a run: the lose screen with its jingle, back to the main menu, and the
// win screen, on to the credits or back to the main menu.

struct GameObject;
struct SoundAsset;

struct EndScreen {
    GameObject* picture;
    GameObject* menuButton;
    GameObject* fullscreenButton;
    // The lose screen's line that points to the assist, shown after two runs in a row were lost
    // in their first room while it was off; null on the win screen.
    GameObject* assistHint;
};

extern EndScreen loseScreen;
extern EndScreen winScreen;
extern SoundAsset* loseJingle;

void loseLoad();
void loseInit();
void loseUpdate();
void loseUnload();

void winLoad();
void winInit();
void winUpdate();
void winUnload();
