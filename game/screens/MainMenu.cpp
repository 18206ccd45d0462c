/*
 * Puts up the main menu and turns clicks into a state change, a fullscreen switch or the exit
 * question. mainMenuLoad must run before mainMenuInit, which hands the textures and the music to
 * the objects and the sound system. In each update exitConfirmOpen decides which of two paths
 * runs: the menu's buttons or the question. showMenuView switches the objects of both together, so
 * one is hidden when the other shows.
 */
#include "screens/MainMenu.h"

#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "audio/AudioManager.h"
#include "input/Controls.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/RecordsView.h"
#include "screens/ScreenCommon.h"
#include "settings/Records.h"

MainMenuState mainMenu;

namespace {

// Indices into mainMenu.buttons, and the order in which mainMenuUpdate tests them. A new one needs
// a larger MenuButtonCount and a button made in mainMenuInit, since showMenuView goes through the
// whole array.
enum { InstructionsIndex, PlayIndex, ExitIndex, OptionsIndex, FullscreenIndex, CreditsIndex };

Texture* menuTexture = nullptr;
Texture* playTexture = nullptr;
Texture* howToPlayTexture = nullptr;
Texture* exitTexture = nullptr;
Texture* creditsTexture = nullptr;
Texture* gearTexture = nullptr;
Texture* exitBackgroundTexture = nullptr;
Texture* yesTexture = nullptr;
Texture* noTexture = nullptr;
Texture* fullScreenIcon = nullptr;
Texture* smallScreenIcon = nullptr;
RecordTextures recordTextures = {};

void showMenuView(bool menu)
{
    for (GameObject* button : mainMenu.buttons) {
        setPresent(button, menu);
    }
    // A page has no program to end: the player leaves it as any other.
    if (SystemInBrowser()) {
        // Comes after the loop, which has just switched this button along with the others.
        setPresent(mainMenu.buttons[ExitIndex], false);
    }
    setPresent(mainMenu.background, menu);
    // The question shows exactly when the menu does not.
    showConfirmView(mainMenu.exitConfirm, ConfirmHostMainMenu, !menu);
}

void confirmationStep(Vec2 mouse)
{
    // Undoes the showMenuView(true) that mainMenuUpdate makes earlier in the same frame.
    showMenuView(false);
    ConfirmAnswer answer = updateConfirmView(mainMenu.exitConfirm, mouse);
    if (answer == ConfirmYes) {
        // The flag stays set, so the question remains up until the program ends.
        RequestQuit();
    } else if (answer == ConfirmNo) {
        // Only the flag changes here; the menu itself comes back with showMenuView(true) in the
        // next update.
        mainMenu.exitConfirmOpen = false;
    }
}

}  // namespace

void mainMenuLoad()
{
    menuTexture = LoadTexture(".\\data\\Menu\\menuSmol.png");
    playTexture = LoadTexture(".\\data\\Menu\\playButton.png");
    howToPlayTexture = LoadTexture(".\\data\\Menu\\HTPButton.png");
    exitTexture = LoadTexture(".\\data\\Menu\\exitButton.png");
    creditsTexture = LoadTexture(".\\data\\Menu\\creditsButton.png");
    gearTexture = LoadTexture(".\\data\\Menu\\gearOptions.png");
    exitBackgroundTexture = LoadTexture(".\\data\\Menu\\backgroundExit.png");
    yesTexture = LoadTexture(".\\data\\Menu\\yesButton.png");
    noTexture = LoadTexture(".\\data\\Menu\\noButton.png");
    fullScreenIcon = LoadTexture(".\\data\\Icons\\FullScreen.png");
    smallScreenIcon = LoadTexture(".\\data\\Icons\\SmallScreen.png");
    loadRecordTextures(recordTextures);
    mainMenu.music = audioManager.loadSound("data\\Sounds\\Menu_Music.mp3");
}

void mainMenuInit()
{
    // A new sound starts at its group's last volume: set from the settings first, so that no
    // sample of the music is mixed louder than they say.
    applyGroupVolumes();
    audioManager.playLooped(mainMenu.music, false, MusicGroup);

    mainMenu.background = addScreenObject("mainMenu", 0, 0, 800, 600, menuTexture, 0);
    // Below the buttons' panel, and under the exit question's background when it shows.
    if (records().hasBest) {
        addRecordLine(recordTextures, recordTextures.best, records().best, -190, 0);
    }
    // Link buttons carry the state they lead to, and mainMenuUpdate reads it from them. Exit and
    // fullscreen are made without one, because the update handles them by their index.
    mainMenu.buttons[PlayIndex] = addLinkButton("PlayB", 5, 57, 100, 50, playTexture, 4, StateLevel);
    mainMenu.buttons[InstructionsIndex] =
        addLinkButton("InstructionsB", -87, -15, 100, 50, howToPlayTexture, 4, StateHowToPlay);
    mainMenu.buttons[CreditsIndex] =
        addLinkButton("CreditsB", 95, -15, 100, 50, creditsTexture, 4, StateCredits);
    mainMenu.buttons[ExitIndex] = addButtonObject(new buttons, "ExitB", 5, -135, 100, 50, exitTexture, 4);
    mainMenu.buttons[OptionsIndex] =
        addLinkButton("OptionsB", 280, 250, 50, 50, gearTexture, 4, StateOptions);
    mainMenu.buttons[FullscreenIndex] = addButtonObject(new buttons, "fullSCBM", 350, 250, 50, 50,
                                                        fullscreenIcon(fullScreenIcon, smallScreenIcon), 4);
    // The confirmation's background sits on a layer of its own, between the menu picture and the
    // buttons.
    createConfirmView(mainMenu.exitConfirm, "exitBackground", exitBackgroundTexture, 1, "yesB", yesTexture,
                      "noB", noTexture, 4);
    addCursorObject();
    // The question's background, in layer 1, is made after the buttons in layer 4, so the order of
    // creation is not the order of the layers.
    sortObjectsByLayer();
}

void mainMenuUpdate()
{
    audioManager.update();
    applyGroupVolumes();
    // Set anew each frame, so the icon also follows a fullscreen switch made by other means than
    // this button.
    mainMenu.buttons[FullscreenIndex]->texture = fullscreenIcon(fullScreenIcon, smallScreenIcon);
    updateScreenCommon();

    // The menu is put up first even with the question open; confirmationStep then hides it again
    // before the update ends.
    showMenuView(true);
    Vec2 mouse = mouseWorldPosition();
    // The pad's back button answers no.
    if (mainMenu.exitConfirmOpen && padBackPressed()) {
        // Cleared before the test below, so this same frame already runs as a plain menu frame.
        mainMenu.exitConfirmOpen = false;
    }
    if (mainMenu.exitConfirmOpen) {
        confirmationStep(mouse);
        // The menu's buttons get no clicks while the question is open.
        return;
    }

    for (int i = 0; i < MenuButtonCount; ++i) {
        GameObject* button = mainMenu.buttons[i];
        // The active test comes first, so a button that is switched off is passed over without
        // being asked for a click.
        if (!button->active || !buttonClicked(button, mouse)) {
            continue;
        }
        if (i == ExitIndex) {
            mainMenu.exitConfirmOpen = true;
            // Run at once, so that the question replaces the menu in this frame and not one frame
            // later.
            confirmationStep(mouse);
        } else if (i == FullscreenIndex) {
            toggleFullscreen();
        } else {
            // Reached only by the link buttons, as the two without a target are caught above.
            // Another button without a target would need a branch of its own.
            nextState = static_cast<buttons*>(button)->targetState;
        }
    }
}

void mainMenuUnload()
{
    // Holds the addresses of the variables, not the textures, so that the loop can also null them.
    // A texture added to mainMenuLoad has to be added here to be released.
    Texture** textures[] = {&menuTexture,    &playTexture,    &howToPlayTexture,      &exitTexture,
                            &creditsTexture, &gearTexture,    &exitBackgroundTexture, &yesTexture,
                            &noTexture,      &fullScreenIcon, &smallScreenIcon};
    for (Texture** texture : textures) {
        UnloadTexture(*texture);
        *texture = nullptr;
    }
    unloadRecordTextures(recordTextures);
    audioManager.releaseSound(mainMenu.music);
    mainMenu.music = nullptr;
    applyGroupVolumes();
}
