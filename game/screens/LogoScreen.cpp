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
// The two later pages, decoded while the first one shows, so that the first frame waits for the
// small first page alone.
TextureLoad* laterPages = nullptr;

void finishLaterPages()
{
    if (laterPages == nullptr) {
        return;
    }
    Texture* textures[2];
    FinishLoadingTextures(laterPages, textures);
    laterPages = nullptr;
    noticeTexture = textures[0];
    gameLogoTexture = textures[1];
}

// The later pages' objects, made while the images were still on their way, get them.
void showLaterPages()
{
    finishLaterPages();
    logoScreen.objects[1]->texture = noticeTexture;
    logoScreen.objects[2]->texture = gameLogoTexture;
}

void advanceLogo()
{
    showLaterPages();
    setShown(logoScreen.objects[logoScreen.index], false);
    ++logoScreen.index;
    setShown(logoScreen.objects[logoScreen.index], true);
}

// backPressed already covers Escape and the pad's Start and east buttons; the rest adds the other
// keys, both mouse buttons and the pad's south.
bool skipPressed()
{
    return backPressed() || IsKeyTriggered(KeySpace) || IsKeyTriggered(KeyEnter) ||
           IsMouseTriggered(MouseLeft) || IsMouseTriggered(MouseRight) || padSouthPressed();
}

}  // namespace

void logoLoad()
{
    const char* const laterPaths[] = {".\\data\\Menu\\Copyright.png", ".\\data\\Menu\\TeamGameLogo.png"};
    laterPages = StartLoadingTextures(laterPaths, 2);
    schoolLogoTexture = LoadTexture(".\\data\\Icons\\Oakhaven_Marrowby_WEB_RED.png");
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
    // Uploaded in the first frame after they are decoded, while the first page still shows.
    if (laterPages != nullptr && TexturesDecoded(laterPages)) {
        showLaterPages();
    }

    logoScreen.timer += frameClock.frameTime;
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
    finishLaterPages();
    UnloadTexture(schoolLogoTexture);
    UnloadTexture(noticeTexture);
    UnloadTexture(gameLogoTexture);
    schoolLogoTexture = nullptr;
    noticeTexture = nullptr;
    gameLogoTexture = nullptr;
}
