#pragma once
// The how-to-play and credits screens: four pages each, turned by Space or a left click; turning
// past the last page, or the back button, returns to the main menu.

struct GameObject;

enum { PageCount = 4 };

struct PageScreen {
    GameObject* pages[PageCount];
    GameObject* menuButton;
    GameObject* fullscreenButton;
};

extern PageScreen howToPlayScreen;
extern PageScreen creditsScreen;

// The page shown (0..3), or -1 when none is.
int visiblePage(const PageScreen& screen);

void howToPlayLoad();
void howToPlayInit();
void howToPlayUpdate();
void howToPlayUnload();

void creditsLoad();
void creditsInit();
void creditsUpdate();
void creditsUnload();
