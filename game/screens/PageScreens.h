#pragma once
// The how-to-play and credits screens: four pages each, turned by Space or a left click; turning
// past the last page, or the back button, returns to the main menu.

struct GameObject;
struct Texture;
class TextureList;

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

// The four how-to-play images in page order, loaded by whoever shows the pages: at once, or added
// to a list loaded with others.
void loadHowToPlayPages(Texture* (&pages)[PageCount]);
void listHowToPlayPages(Texture* (&pages)[PageCount], TextureList& list);
// Adds the four how-to-play pages, full screen at that layer, and their back button "MenuB"
// (bottom right, leading to the main menu), all shown; no fullscreen button.
void createHowToPlayPages(PageScreen& screen, Texture* const (&pages)[PageCount], Texture* menuButton,
                          float pageLayer, float buttonLayer);

void howToPlayLoad();
void howToPlayInit();
void howToPlayUpdate();
void howToPlayUnload();

void creditsLoad();
void creditsInit();
void creditsUpdate();
void creditsUnload();
