#include "screens/LogoScreen.h"

#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "input/Controls.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

LogoScreenState logoScreen;

namespace {

Texture* schoolLogoTexture = nullptr;
Texture* noticeTexture = nullptr;
Texture* gameLogoTexture = nullptr;

void advanceLogo()
{
    setShown(logoScreen.objects[logoScreen.index], false);
    ++logoScreen.index;
    setShown(logoScreen.objects[logoScreen.index], true);
}

bool skipPressed()
{
    return backPressed() || IsKeyTriggered(KeySpace) || IsKeyTriggered(KeyEnter) ||
           IsMouseTriggered(MouseLeft) || IsMouseTriggered(MouseRight) || padSouthPressed();
}

}  // namespace

void logoLoad()
{
    const char* const paths[] = {".\\data\\Icons\\Oakhaven_Marrowby_WEB_RED.png",
                                 ".\\data\\Menu\\Copyright.png", ".\\data\\Menu\\TeamGameLogo.png"};
    Texture* textures[3];
    LoadTextures(paths, 3, textures);
    schoolLogoTexture = textures[0];
    noticeTexture = textures[1];
    gameLogoTexture = textures[2];
}

void logoInit()
{
    logoScreen.objects[0] = addScreenObject("initialLogo", 0, 0, 750, 218, schoolLogoTexture, 0);
    logoScreen.objects[1] = addScreenObject("copyright", 0, 0, 800, 640, noticeTexture, 0);
    logoScreen.objects[2] = addScreenObject("Logos", 0, 0, 800, 640, gameLogoTexture, 0);
    setShown(logoScreen.objects[1], false);
    setShown(logoScreen.objects[2], false);
    addCursorObject();
    // The game starts as the player last left it: fullscreen, or windowed at the chosen size. A
    // page may go fullscreen only at the player's input, so in the browser it starts in the page.
    if (settings.startInFullscreen && !SystemInBrowser()) {
        toggleFullscreen();
    } else {
        applyWindowResolution();
    }
    sortObjectsByLayer();
}

void logoUpdate()
{
    updateScreenCommon();

    logoScreen.timer += frameTime;
    const bool timedOut = logoScreen.timer >= LogoDuration;
    if (timedOut) {
        if (logoScreen.index >= 2) {
            nextState = StateMainMenu;
        } else {
            advanceLogo();
            logoScreen.timer = 0.0;
        }
    }

    // A skip in the frame the time runs out turns no second page.
    if (skipPressed() && !timedOut) {
        if (logoScreen.index >= 2) {
            nextState = StateMainMenu;
        } else {
            advanceLogo();
        }
    }
}

void logoUnload()
{
    UnloadTexture(schoolLogoTexture);
    UnloadTexture(noticeTexture);
    UnloadTexture(gameLogoTexture);
    schoolLogoTexture = nullptr;
    noticeTexture = nullptr;
    gameLogoTexture = nullptr;
}
