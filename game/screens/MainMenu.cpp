#include "screens/MainMenu.h"

#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "audio/AudioManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/Controls.h"
#include "screens/ScreenCommon.h"

GameObject* menuButtons[MenuButtonCount] = {};
GameObject* menuBackground = nullptr;
ConfirmView exitConfirmView = {};
SoundAsset* menuMusic = nullptr;
bool exitConfirmOpen = false;

namespace {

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

void showMenuView(bool menu)
{
    for (GameObject* button : menuButtons)
        setPresent(button, menu);
    setPresent(menuBackground, menu);
    showConfirmView(exitConfirmView, ConfirmHostMainMenu, !menu);
}

void confirmationStep(Vec2 mouse)
{
    showMenuView(false);
    ConfirmAnswer answer = updateConfirmView(exitConfirmView, mouse);
    if (answer == ConfirmYes)
        nextState = GameStateQuit;
    else if (answer == ConfirmNo)
        exitConfirmOpen = false;
}

} // namespace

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
    menuMusic = audioManager.loadSound("data\\Sounds\\Menu_Music.mp3");
}

void mainMenuInit()
{
    // A new sound starts at its group's last volume: set from the settings first, so that no
    // sample of the music is mixed louder than they say.
    applyGroupVolumes();
    audioManager.playLooped(menuMusic, false, MusicGroup);

    menuBackground = addScreenObject("mainMenu", 0, 0, 800, 600, menuTexture, 0);
    menuButtons[PlayIndex] = addLinkButton("PlayB", 5, 57, 100, 50, playTexture, 4, StateLevel);
    menuButtons[InstructionsIndex] =
        addLinkButton("InstructionsB", -87, -15, 55, 35, howToPlayTexture, 4, StateHowToPlay);
    menuButtons[CreditsIndex] =
        addLinkButton("CreditsB", 95, -15, 55, 17, creditsTexture, 4, StateCredits);
    menuButtons[ExitIndex] = addButtonObject(new buttons, "ExitB", 5, -135, 100, 50, exitTexture, 4);
    menuButtons[OptionsIndex] =
        addLinkButton("OptionsB", 280, 250, 50, 50, gearTexture, 4, StateOptions);
    menuButtons[FullscreenIndex] =
        addButtonObject(new buttons, "fullSCBM", 350, 250, 50, 50,
                        fullscreenIcon(fullScreenIcon, smallScreenIcon), 4);
    // The confirmation's background sits on a layer of its own, between the menu picture and the
    // buttons.
    createConfirmView(exitConfirmView, "exitBackground", exitBackgroundTexture, 1, "yesB", yesTexture, "noB",
                      noTexture, 4);
    addCursorObject();
    sortObjectsByLayer();
}

void mainMenuUpdate()
{
    audioManager.update();
    applyGroupVolumes();
    menuButtons[FullscreenIndex]->texture = fullscreenIcon(fullScreenIcon, smallScreenIcon);
    updateScreenCommon();

    showMenuView(true);
    Vec2 mouse = mouseWorldPosition();
    // The pad's back button answers no.
    if (exitConfirmOpen && padBackPressed())
        exitConfirmOpen = false;
    if (exitConfirmOpen) {
        confirmationStep(mouse);
        return;
    }

    for (int i = 0; i < MenuButtonCount; ++i) {
        GameObject* button = menuButtons[i];
        if (!buttonClicked(button, mouse))
            continue;
        if (i == ExitIndex) {
            exitConfirmOpen = true;
            confirmationStep(mouse);
        } else if (i == FullscreenIndex) {
            toggleFullscreen();
        } else {
            nextState = static_cast<buttons*>(button)->targetState;
        }
    }
}

void mainMenuUnload()
{
    Texture** textures[] = {&menuTexture,   &playTexture,           &howToPlayTexture,
                            &exitTexture,   &creditsTexture,        &gearTexture,
                            &exitBackgroundTexture, &yesTexture,    &noTexture,
                            &fullScreenIcon, &smallScreenIcon};
    for (Texture** texture : textures) {
        UnloadTexture(*texture);
        *texture = nullptr;
    }
    audioManager.releaseSound(menuMusic);
    menuMusic = nullptr;
    applyGroupVolumes();
}
