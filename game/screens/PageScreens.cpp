/*
 * Runs two screens that are leafed through page by page, the instructions and the credits, with a
 * menu button and a fullscreen button on each. The current page is not counted anywhere: it is the
 * page object whose visible flag is set, which turnPage moves on and visiblePage reads back. Each
 * screen loads its textures, creates its objects from them in its init, updates once per frame and
 * finally unloads. The instruction pages have functions of their own that take the screen and
 * textures as arguments, so a host other than the full screen can show them too.
 */
#include "screens/PageScreens.h"

#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "input/Controls.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "objects/TextureList.h"
#include "screens/ScreenCommon.h"

PageScreen howToPlayScreen = {};
PageScreen creditsScreen = {};

namespace {

struct PageTextures {
    Texture* pages[PageCount];
    Texture* menuButton;
    Texture* fullScreenIcon;
    Texture* smallScreenIcon;
};

// Only the button images of this one are filled; the instruction pages and the key box images are
// held by howToPlayPageTextures.
PageTextures howToPlayTextures = {};
HowToPlayTextures howToPlayPageTextures = {};
PageTextures creditsTextures = {};

const char* const HowToPlayPages[PageCount] = {
    ".\\data\\Tutorial\\AlexText.png", ".\\data\\Tutorial\\basicInstruct.png",
    ".\\data\\Tutorial\\enemiesInstructions.png", ".\\data\\Tutorial\\pickupsInstruct.png"};
const char* const HowToPlayNames[PageCount] = {"HowToPlay1", "HowToPlay2", "HowToPlay3", "HowToPlay4"};
const char* const CreditsPages[PageCount] = {
    ".\\data\\Menu\\creditsTeam2.png", ".\\data\\Menu\\creditsTeachers.png",
    ".\\data\\Menu\\creditsOakhaven.png", ".\\data\\Menu\\Copyright.png"};
const char* const CreditsNames[PageCount] = {"CredScreenTeam", "CredScreenInstr", "CredScreenOH",
                                             "CredScreenCopy"};
// The player's bindings shown on the controls page, and where it leaves their places empty (the
// key column of its rows of walking, the shield, catching, the shockwave and pausing). Walking is
// a cross of four small boxes: up above left, down and right.
struct BoundKeyPlace {
    // Index into controlBindings.slots, read each frame the page is shown.
    int slot;
    float x, y, width, height;
};
// The walking boxes are 58 apart across and 29 apart in height, which leaves gaps of 2 and 3
// between boxes of 56 by 26. The single boxes below step down by 61, from 47.5 to -135.5. These
// places belong to the page image, so a change to one needs the other changed as well.
const BoundKeyPlace BoundKeyPlaces[BoundKeyCount] = {
    {BindWalkUp, -228, 183.5f, 56, 26},     {BindWalkLeft, -286, 154.5f, 56, 26},
    {BindWalkDown, -228, 154.5f, 56, 26},   {BindWalkRight, -170, 154.5f, 56, 26},
    {BindShield, -230, 47.5f, 128, 32},     {BindCatch, -230, -13.5f, 128, 32},
    {BindShockwave, -230, -74.5f, 128, 32}, {BindPause, -230, -135.5f, 128, 32},
};

// The copyright page sits below the other credit pages and the buttons.
const float CreditsPageLayers[PageCount] = {9, 9, 9, 0};

void loadPages(PageTextures& t, const char* const* paths)
{
    for (int i = 0; i < PageCount; ++i) {
        t.pages[i] = LoadTexture(paths[i]);
    }
}

void loadButtons(PageTextures& t)
{
    t.menuButton = LoadTexture(".\\data\\Menu\\menuButton.png");
    t.fullScreenIcon = LoadTexture(".\\data\\Icons\\FullScreen.png");
    t.smallScreenIcon = LoadTexture(".\\data\\Icons\\SmallScreen.png");
}

void unloadPageTextures(PageTextures& t)
{
    for (Texture* page : t.pages) {
        UnloadTexture(page);
    }
    UnloadTexture(t.menuButton);
    UnloadTexture(t.fullScreenIcon);
    UnloadTexture(t.smallScreenIcon);
    // Clearing the pointers keeps the unloaded textures from being reached through this struct.
    t = PageTextures{};
}

// Names, layers and page textures are matched by index, so the arrays must keep the same order.
void createPages(PageScreen& screen, const PageTextures& t, const char* const* names, const float* layers)
{
    for (int i = 0; i < PageCount; ++i) {
        screen.pages[i] = addScreenObject(names[i], 0, 0, 800, 600, t.pages[i], layers[i]);
    }
}

void createFullscreenButton(PageScreen& screen, const PageTextures& t, float layer)
{
    screen.fullscreenButton = addButtonObject(new buttons, "fullSCB", 350, 250, 50, 50,
                                              fullscreenIcon(t.fullScreenIcon, t.smallScreenIcon), layer);
}

void createButtons(PageScreen& screen, const PageTextures& t, float menuX, float menuY, float layer)
{
    screen.menuButton = addLinkButton("MenuB", menuX, menuY, 50, 50, t.menuButton, layer, StateMainMenu);
    createFullscreenButton(screen, t, layer);
}

// Call this last in an init, once the pages and buttons exist: it hides the pages after the first,
// and the cursor is added before the sort so that it takes its place by layer too.
void finishInit(PageScreen& screen)
{
    for (int i = 1; i < PageCount; ++i) {
        setShown(screen.pages[i], false);
    }
    addCursorObject();
    sortObjectsByLayer();
}

void updateMenuButton(PageScreen& screen, Vec2 mouse)
{
    if (buttonClicked(screen.menuButton, mouse)) {
        // The cast holds because addLinkButton made this object; its target was set there to the
        // main menu.
        nextState = static_cast<buttons*>(screen.menuButton)->targetState;
    }
}

void updateFullscreen(PageScreen& screen, const PageTextures& t, Vec2 mouse)
{
    updateFullscreenButton(screen.fullscreenButton, mouse, t.fullScreenIcon, t.smallScreenIcon);
}

}  // namespace

// Moves one page forward on space, a left click or the pad's south button. It returns true only
// when the last page was showing, which tells the host that the reader is through; with
// PageHostScreen it also requests the main menu itself. There is no way back to an earlier page.
bool turnPage(PageScreen& screen, PageHost host)
{
    if (!IsKeyTriggered(KeySpace) && !IsMouseTriggered(MouseLeft) && !padSouthPressed()) {
        return false;
    }
    int page = visiblePage(screen);
    // With no page shown there is nothing to turn, and -1 must not be used as an index below.
    if (page < 0) {
        return false;
    }
    if (page == PageCount - 1) {
        if (host == PageHostScreen) {
            nextState = StateMainMenu;
        }
        return true;
    }
    // Exactly one page stays visible. If the old one were left on, visiblePage would keep
    // reporting it, as it takes the lowest index.
    setShown(screen.pages[page], false);
    setShown(screen.pages[page + 1], true);
    return false;
}

void loadHowToPlayPages(HowToPlayTextures& t)
{
    TextureList list;
    listHowToPlayPages(t, list);
    list.load();
}

// Hands over the addresses of the fields, so the textures struct must stay where it is until the
// list has been loaded.
void listHowToPlayPages(HowToPlayTextures& t, TextureList& list)
{
    for (int i = 0; i < PageCount; ++i) {
        list.add(HowToPlayPages[i], &t.pages[i]);
    }
    listKeyBoxTextures(&t.keyBox, &t.keyNames, list);
}

void unloadHowToPlayPages(HowToPlayTextures& t)
{
    for (Texture* page : t.pages) {
        UnloadTexture(page);
    }
    UnloadTexture(t.keyBox);
    UnloadTexture(t.keyNames);
    t = HowToPlayTextures{};
}

void createHowToPlayPages(PageScreen& screen, const HowToPlayTextures& t, Texture* menuButton,
                          float pageLayer, float buttonLayer)
{
    // This wipes the whole screen struct, the fullscreen button and the key box state included, so
    // anything else a host puts into it has to be created afterwards.
    screen = PageScreen{};
    for (int i = 0; i < PageCount; ++i) {
        screen.pages[i] = addScreenObject(HowToPlayNames[i], 0, 0, 800, 600, t.pages[i], pageLayer);
    }
    screen.menuButton = addLinkButton("MenuB", 350, -270, 50, 50, menuButton, buttonLayer, StateMainMenu);
    // Kept in the screen because the key boxes are created later, by followControlsPage, which is
    // not given the textures.
    screen.keyBoxTexture = t.keyBox;
    screen.keyNamesTexture = t.keyNames;
    screen.boundKeysLayer = pageLayer;
}

// The key boxes exist only while the controls page is the visible one: they are created on
// arriving, refreshed each frame and removed on leaving. Call it each frame after turnPage, so
// that the boxes come and go in the same frame as their page.
void followControlsPage(PageScreen& screen)
{
    const bool shown = visiblePage(screen) == ControlsPage;
    if (shown && !screen.boundKeysPresent) {
        for (int i = 0; i < BoundKeyCount; ++i) {
            const BoundKeyPlace& at = BoundKeyPlaces[i];
            screen.boundKeys[i] = addKeyBox("BoundKey", at.x, at.y, at.width, at.height, screen.keyBoxTexture,
                                            screen.keyNamesTexture, screen.boundKeysLayer, false);
        }
        screen.boundKeysPresent = true;
        // The boxes were added after the init's sort, so the list is sorted again to bring them
        // into their layer.
        sortObjectsByLayer();
    }
    if (!shown && screen.boundKeysPresent) {
        for (KeyBox& box : screen.boundKeys) {
            removeKeyBox(box);
        }
        screen.boundKeysPresent = false;
    }
    if (shown) {
        for (int i = 0; i < BoundKeyCount; ++i) {
            // Set anew each frame, so a binding changed while the page is open shows at once. Box
            // i belongs to place i of the table, whose slot names the binding.
            showKeyBox(screen.boundKeys[i], handedInput(controlBindings.slots[BoundKeyPlaces[i].slot]), true);
        }
    }
}

// Gives the lowest index whose page exists and is visible, or -1 when there is none, as before the
// pages are created.
int visiblePage(const PageScreen& screen)
{
    for (int i = 0; i < PageCount; ++i) {
        if (screen.pages[i] && screen.pages[i]->visible) {
            return i;
        }
    }
    return -1;
}

void howToPlayLoad()
{
    loadButtons(howToPlayTextures);
    loadHowToPlayPages(howToPlayPageTextures);
}

void howToPlayInit()
{
    // Comes first because it resets the screen, which would drop a fullscreen button created
    // earlier.
    createHowToPlayPages(howToPlayScreen, howToPlayPageTextures, howToPlayTextures.menuButton, 0, 0);
    createFullscreenButton(howToPlayScreen, howToPlayTextures, 0);
    finishInit(howToPlayScreen);
}

void howToPlayUpdate()
{
    // Runs before the buttons are tested, since it updates the pad's focus, which they are tested
    // against.
    updateScreenCommon();
    if (backPressed()) {
        nextState = StateMainMenu;
    }
    Vec2 mouse = mouseWorldPosition();
    updateMenuButton(howToPlayScreen, mouse);
    updateFullscreen(howToPlayScreen, howToPlayTextures, mouse);
    turnPage(howToPlayScreen, PageHostScreen);
    followControlsPage(howToPlayScreen);
}

void howToPlayUnload()
{
    unloadPageTextures(howToPlayTextures);
    unloadHowToPlayPages(howToPlayPageTextures);
}

void creditsLoad()
{
    loadPages(creditsTextures, CreditsPages);
    loadButtons(creditsTextures);
}

void creditsInit()
{
    createPages(creditsScreen, creditsTextures, CreditsNames, CreditsPageLayers);
    // Layer 10 lies above the credit pages at 9 and 0, so the buttons are not covered by any page.
    createButtons(creditsScreen, creditsTextures, -350, -250, 10);
    finishInit(creditsScreen);
}

void creditsUpdate()
{
    updateScreenCommon();
    if (backPressed()) {
        nextState = StateMainMenu;
    }
    // Turning past the last page and clicking the menu button both lead to the main menu, so their
    // order does not change where the screen goes.
    turnPage(creditsScreen, PageHostScreen);
    Vec2 mouse = mouseWorldPosition();
    updateMenuButton(creditsScreen, mouse);
    updateFullscreen(creditsScreen, creditsTextures, mouse);
}

void creditsUnload()
{
    unloadPageTextures(creditsTextures);
}
