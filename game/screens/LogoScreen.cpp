#include "screens/LogoScreen.h"

#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/ScreenCommon.h"

int logoIndex = 0;
double logoTimer = 0.0;
GameObject* logoObjects[3] = {};

namespace {

Texture* schoolLogoTexture = nullptr;
Texture* noticeTexture = nullptr;
Texture* gameLogoTexture = nullptr;

void advanceLogo()
{
    setShown(logoObjects[logoIndex], false);
    ++logoIndex;
    setShown(logoObjects[logoIndex], true);
}

bool skipPressed()
{
    return IsKeyTriggered(KeyEscape) || IsKeyTriggered(KeySpace) || IsKeyTriggered(KeyEnter) ||
           IsMouseTriggered(MouseLeft) || IsMouseTriggered(MouseRight);
}

} // namespace

void logoLoad()
{
    const char* const paths[] = {".\\data\\Icons\\Oakhaven_Marrowby_WEB_RED.png", ".\\data\\Menu\\Copyright.png",
                                 ".\\data\\Menu\\TeamGameLogo.png"};
    Texture* textures[3];
    LoadTextures(paths, 3, textures);
    schoolLogoTexture = textures[0];
    noticeTexture = textures[1];
    gameLogoTexture = textures[2];
}

void logoInit()
{
    logoObjects[0] = addScreenObject("initialLogo", 0, 0, 750, 218, schoolLogoTexture, 0);
    logoObjects[1] = addScreenObject("copyright", 0, 0, 800, 640, noticeTexture, 0);
    logoObjects[2] = addScreenObject("Logos", 0, 0, 800, 640, gameLogoTexture, 0);
    setShown(logoObjects[1], false);
    setShown(logoObjects[2], false);
    addCursorObject();
    toggleFullscreen();
    sortObjectsByLayer();
}

void logoUpdate()
{
    updateScreenCommon();

    logoTimer += frameTime;
    const bool timedOut = logoTimer >= LogoDuration;
    if (timedOut) {
        if (logoIndex >= 2) {
            nextState = StateMainMenu;
        } else {
            advanceLogo();
            logoTimer = 0.0;
        }
    }

    // A skip in the frame the time runs out turns no second page.
    if (skipPressed() && !timedOut) {
        if (logoIndex >= 2)
            nextState = StateMainMenu;
        else
            advanceLogo();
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
