/*
 * Builds the pause menu and the three views it opens over the frozen room, loads and frees their
 * images, and runs them while the room is paused. levelState.mode carries control: a menu click
 * sets it to a view's mode, the level's update then runs that view's step, and closing sets it
 * back to Paused. The images must be loaded before createPauseViews runs, since the objects take
 * their texture pointers from pauseTextures. Opening a view restores its pixels first; closing it
 * leaves them in memory until the room resumes or a new one is built.
 */
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/TextureList.h"
#include "screens/ScreenCommon.h"

#include <iterator>
#include <vector>

namespace {

struct PauseTextures {
    Texture* background;
    Texture* resume;
    Texture* restart;
    Texture* options;
    Texture* howToPlay;
    Texture* menu;
    Texture* exit;
    Texture* fullScreenIcon;
    Texture* smallScreenIcon;
    Texture* confirmBackground;
    Texture* yes;
    Texture* no;
    OptionsTextures optionsView;
    Texture* howToPlayBack;
    HowToPlayTextures howToPlayPages;
};

// listPauseTextures hands out the addresses of these fields, and every init builds its objects
// from them, so they must stay filled until the level unloads.
PauseTextures pauseTextures = {};

void createHowToPlayView()
{
    PageScreen& view = levelState.pause.howToPlay;
    createHowToPlayPages(view, pauseTextures.howToPlayPages, pauseTextures.howToPlayBack, 15, 16);
    for (GameObject* page : view.pages) {
        setShown(page, false);
    }
    setShown(view.menuButton, false);
}

void createPauseMenu()
{
    // Every slot of the button array must be filled here, because the loop below, showPauseMenu
    // and pauseMenuStep walk all of it without a null check.
    PauseViews& v = levelState.pause;
    const PauseTextures& t = pauseTextures;
    // Three names occur twice in the level (here and in the views); the level knows its objects
    // by these pointers only.
    v.background = addScreenObject("ExitGameB", 0, 0, 800, 600, t.background, 12);
    GameObject** b = v.buttons;
    // The labelled buttons all 100 x 50, 70 apart.
    b[PauseResume] = addButtonObject("ResumeB", 0, 180, 100, 50, t.resume, 13);
    b[PauseRestart] = addButtonObject("RestartB", 0, 110, 100, 50, t.restart, 13);
    b[PauseOptions] = addButtonObject("OptionsButton", 0, 40, 100, 50, t.options, 13);
    b[PauseHowToPlay] = addButtonObject("OptionsButton", 0, -30, 100, 50, t.howToPlay, 13);
    b[PauseMainMenu] = addButtonObject("MenuB", 0, -100, 50, 50, t.menu, 13);
    b[PauseQuit] = addButtonObject("ExitGameB", 0, -170, 100, 50, t.exit, 13);
    b[PauseFullscreen] = addButtonObject("fullSCBG", 350, 250, 50, 50,
                                         fullscreenIcon(t.fullScreenIcon, t.smallScreenIcon), 13);
    // Layers 14 and 15 put the question and its answers over the menu's 12 and 13, because
    // showConfirmation does not take the menu away itself.
    createConfirmView(v.confirmation, "loseProgressBckg", t.confirmBackground, 14, "YESExitB", t.yes,
                      "NOExitB", t.no, 15);
    setShown(v.background, false);
    for (GameObject* button : v.buttons) {
        setShown(button, false);
    }
    setShown(v.confirmation.background, false);
    setShown(v.confirmation.yes, false);
    setShown(v.confirmation.no, false);
}

// The views that the pause menu opens, whose images (44 MB, the how-to-play pages alone 29 MB)
// are read again when one opens and released while the room plays. The pause menu keeps its own,
// so that the pause shows at once.
enum PauseView { ViewConfirmation, ViewOptions, ViewHowToPlay };

// Gives the one list that both restoring and releasing use, so an image added to a view belongs
// here too; otherwise its pixels stay in memory during play. The menu's own images must stay out,
// since nothing restores them when the pause begins. The pointers are only borrowed:
// unloadPauseTextures frees the textures.
std::vector<Texture*> viewTextures(PauseView view)
{
    PauseTextures& t = pauseTextures;
    std::vector<Texture*> images;
    switch (view) {
    case ViewConfirmation:
        images = {t.confirmBackground, t.yes, t.no};
        break;
    case ViewOptions:
        collectOptionsTextures(t.optionsView, &images);
        break;
    case ViewHowToPlay:
        images.assign(std::begin(t.howToPlayPages.pages), std::end(t.howToPlayPages.pages));
        images.push_back(t.howToPlayPages.keyBox);
        images.push_back(t.howToPlayPages.keyNames);
        images.push_back(t.howToPlayBack);
        break;
    }
    return images;
}

void restoreViewTextures(PauseView view)
{
    std::vector<Texture*> images = viewTextures(view);
    RestoreTexturePixels(images.data(), static_cast<int>(images.size()));
}

// One view serves all three questions, and the mode alone remembers which was asked;
// confirmationStep reads it back when the answer is yes.
void showConfirmation(LevelMode mode)
{
    restoreViewTextures(ViewConfirmation);
    levelState.mode = mode;
    showConfirmView(levelState.pause.confirmation, ConfirmHostPause, true);
}

void showOptionsView()
{
    restoreViewTextures(ViewOptions);
    levelState.mode = InOptions;
    setOptionsViewVisible(levelState.pause.options, true);
}

void showHowToPlayView()
{
    restoreViewTextures(ViewHowToPlay);
    levelState.mode = InHowToPlay;
    // Opens at the first page each time, which works because closeHowToPlayView hides every page,
    // whichever one the player had reached.
    setShown(levelState.pause.howToPlay.pages[0], true);
    setShown(levelState.pause.howToPlay.menuButton, true);
}

void pauseButtonClicked(int button)
{
    switch (button) {
    case PauseResume:
        setLevelPaused(false);
        break;
    case PauseRestart:
        showConfirmation(ConfirmRestart);
        break;
    case PauseOptions:
        showOptionsView();
        break;
    case PauseHowToPlay:
        showHowToPlayView();
        break;
    case PauseMainMenu:
        showConfirmation(ConfirmMainMenu);
        break;
    case PauseQuit:
        showConfirmation(ConfirmQuit);
        break;
    case PauseFullscreen:
        toggleFullscreen();
        break;
    }
}

}  // namespace

void listPauseTextures(TextureList& list)
{
    PauseTextures& t = pauseTextures;
    list.add(".\\data\\Menu\\backgroundPause.png", &t.background);
    list.add(".\\data\\Menu\\resumeButton.png", &t.resume);
    list.add(".\\data\\Menu\\restartButton.png", &t.restart);
    list.add(".\\data\\Menu\\Options.png", &t.options);
    list.add(".\\data\\Menu\\HTPButton.png", &t.howToPlay);
    list.add(".\\data\\Menu\\menuButton.png", &t.menu);
    list.add(".\\data\\Menu\\exitButton.png", &t.exit);
    list.add(".\\data\\Icons\\FullScreen.png", &t.fullScreenIcon);
    list.add(".\\data\\Icons\\SmallScreen.png", &t.smallScreenIcon);
    list.add(".\\data\\Menu\\LoseProgress.png", &t.confirmBackground);
    list.add(".\\data\\Menu\\yesButton.png", &t.yes);
    list.add(".\\data\\Menu\\noButton.png", &t.no);
    listOptionsTextures(t.optionsView, list);
    // The same file as the menu's button, listed again under its own pointer: this one is released
    // and restored with the how-to-play view, while t.menu is left out of both.
    list.add(".\\data\\Menu\\menuButton.png", &t.howToPlayBack);
    listHowToPlayPages(t.howToPlayPages, list);
}

void unloadPauseTextures()
{
    PauseTextures& t = pauseTextures;
    Texture* own[] = {t.background, t.resume, t.restart,        t.options,         t.howToPlay,
                      t.menu,       t.exit,   t.fullScreenIcon, t.smallScreenIcon, t.confirmBackground,
                      t.yes,        t.no,     t.howToPlayBack};
    for (Texture* texture : own) {
        UnloadTexture(texture);
    }
    unloadHowToPlayPages(t.howToPlayPages);
    unloadOptionsTextures(t.optionsView);
    // Cleared so that a later viewTextures call cannot return pointers to unloaded textures.
    t = PauseTextures{};
}

// Can run twice with no view opened in between, as when levelLoad is followed by levelInit.
void releasePauseTextures()
{
    for (PauseView view : {ViewConfirmation, ViewOptions, ViewHowToPlay}) {
        std::vector<Texture*> images = viewTextures(view);
        ReleaseTexturePixels(images.data(), static_cast<int>(images.size()));
    }
}

void createPauseViews()
{
    createOptionsView(levelState.pause.options, pauseTextures.optionsView, 15, 16, false);
    createHowToPlayView();
    createPauseMenu();
}

void showPauseMenu(bool shown)
{
    setShown(levelState.pause.background, shown);
    for (GameObject* button : levelState.pause.buttons) {
        setPresent(button, shown);
    }
    // A page has no program to end: the player leaves it as any other.
    if (SystemInBrowser()) {
        // Must follow the loop, which would otherwise bring the quit button back.
        setPresent(levelState.pause.buttons[PauseQuit], false);
    }
}

void pauseMenuStep()
{
    GameObject* fullscreen = levelState.pause.buttons[PauseFullscreen];
    // Chosen again at every step, so the icon follows a switch made by the button below or while
    // the menu was not running.
    fullscreen->texture = fullscreenIcon(pauseTextures.fullScreenIcon, pauseTextures.smallScreenIcon);
    // The buttons do not overlap, so one click acts at most once; a new mode's step runs from the
    // next frame on.
    Vec2 mouse = mouseWorldPosition();
    for (int i = 0; i < PauseButtonCount; ++i) {
        GameObject* button = levelState.pause.buttons[i];
        if (button->active && buttonClicked(button, mouse)) {
            // The index doubles as the PauseButton value, so the array's order and the enum must
            // agree.
            pauseButtonClicked(i);
        }
    }
}

void closeConfirmation()
{
    levelState.mode = Paused;
    showConfirmView(levelState.pause.confirmation, ConfirmHostPause, false);
}

void confirmationStep()
{
    ConfirmAnswer answer = updateConfirmView(levelState.pause.confirmation, mouseWorldPosition());
    if (answer == ConfirmNo) {
        // The update has already picked this frame's step, so the click that said no is not also
        // tried on the menu buttons underneath. Escape closes the view before the step is picked,
        // and the menu then runs in the same frame.
        closeConfirmation();
        return;
    }
    if (answer != ConfirmYes) {
        return;
    }
    switch (levelState.mode) {
    case ConfirmQuit:
        RequestQuit();
        break;
    case ConfirmMainMenu:
        levelState.mode = Playing;
        nextState = StateMainMenu;
        break;
    case ConfirmRestart:
        levelState.mode = Playing;
        // A restart goes through levelInit without levelLoad, so the run's counters must be reset
        // here; levelInit then counts the first room. The way to the main menu needs no reset,
        // because levelLoad does it when the next run starts.
        startRunCounters();
        nextState = GameStateRestart;
        break;
    default:
        break;
    }
}

void closeOptionsView()
{
    levelState.mode = Paused;
    setOptionsViewVisible(levelState.pause.options, false);
}

void optionsViewStep()
{
    if (updateOptionsView(levelState.pause.options, OptionsHostPause)) {
        closeOptionsView();
    }
}

void closeHowToPlayView()
{
    levelState.mode = Paused;
    for (GameObject* page : levelState.pause.howToPlay.pages) {
        setShown(page, false);
    }
    setShown(levelState.pause.howToPlay.menuButton, false);
    // Called after the pages are hidden, and needed here because on Escape the mode is already
    // Paused, so howToPlayViewStep does not run to make this call.
    followControlsPage(levelState.pause.howToPlay);
}

void howToPlayViewStep()
{
    PageScreen& view = levelState.pause.howToPlay;
    if (buttonClicked(view.menuButton, mouseWorldPosition())) {
        closeHowToPlayView();
    }
    if (turnPage(view, PageHostPause)) {
        closeHowToPlayView();
    }
    followControlsPage(view);
}
