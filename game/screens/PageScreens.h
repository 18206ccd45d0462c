#pragma once
// The how-to-play and credits screens: four pages each, turned by Space or a left click; turning
// past the last page, or the back button, returns to the main menu.

#include "screens/KeyBox.h"

struct GameObject;
struct Texture;
class TextureList;

enum { PageCount = 4 };

// The how-to-play page of the controls, which shows the player's keys as bound.
enum { ControlsPage = 1, BoundKeyCount = 8 };

struct PageScreen {
    GameObject* pages[PageCount];
    GameObject* menuButton;
    GameObject* fullscreenButton;
    // The how-to-play pages' key boxes, present while the controls page is shown; their images
    // (null on the credits) and layer.
    KeyBox boundKeys[BoundKeyCount];
    bool boundKeysPresent;
    Texture* keyBoxTexture;
    Texture* keyNamesTexture;
    float boundKeysLayer;
};

extern PageScreen howToPlayScreen;
extern PageScreen creditsScreen;

// The page shown (0..3), or -1 when none is.
int visiblePage(const PageScreen& screen);

// Who shows the pages decides what turning past the last one does.
enum PageHost {
    // The how-to-play and credits screens: the main menu is next.
    PageHostScreen,
    // The level's pause: the host closes the view.
    PageHostPause
};

// Space or a left click pressed this frame turns to the next page. True when it turned past the
// last page: with PageHostScreen nextState is then the main menu, with PageHostPause nothing else
// changes. Nothing happens while no page is shown.
bool turnPage(PageScreen& screen, PageHost host);

// The four how-to-play images in page order and the key boxes' two, loaded by whoever shows the
// pages: at once, or added to a list loaded with others.
struct HowToPlayTextures {
    Texture* pages[PageCount];
    Texture* keyBox;
    Texture* keyNames;
};
void loadHowToPlayPages(HowToPlayTextures& textures);
void listHowToPlayPages(HowToPlayTextures& textures, TextureList& list);
void unloadHowToPlayPages(HowToPlayTextures& textures);
// Adds the four how-to-play pages, full screen at that layer, and their back button "MenuB"
// (bottom right, leading to the main menu), all shown; no fullscreen button.
void createHowToPlayPages(PageScreen& screen, const HowToPlayTextures& textures, Texture* menuButton,
                          float pageLayer, float buttonLayer);
// Once a frame after the pages turned or closed: while the controls page is shown, the player's
// keys as bound lie over its empty key places. They are made when the page shows and taken away
// when it goes, so that a room whose how-to-play stays closed holds the objects it always held.
void followControlsPage(PageScreen& screen);

void howToPlayLoad();
void howToPlayInit();
void howToPlayUpdate();
void howToPlayUnload();

void creditsLoad();
void creditsInit();
void creditsUpdate();
void creditsUnload();
