#include "screens/ConfirmView.h"

#include "objects/GameObject.h"
#include "screens/ScreenCommon.h"

void createConfirmView(ConfirmView& view, const char* backgroundName, Texture* backgroundTexture,
                       float backgroundLayer, const char* yesName, Texture* yesTexture, const char* noName,
                       Texture* noTexture, float buttonLayer)
{
    view.background = addScreenObject(backgroundName, 0, 0, 800, 600, backgroundTexture, backgroundLayer);
    view.yes = addButtonObject(yesName, -90, -30, 150, 120, yesTexture, buttonLayer);
    view.no = addButtonObject(noName, 90, -30, 150, 120, noTexture, buttonLayer);
}

void showConfirmView(ConfirmView& view, ConfirmHost host, bool shown)
{
    if (host == ConfirmHostMainMenu) {
        setPresent(view.background, shown);
    } else {
        setShown(view.background, shown);
    }
    setPresent(view.yes, shown);
    setPresent(view.no, shown);
}

ConfirmAnswer updateConfirmView(ConfirmView& view, Vec2 mouse)
{
    // Both buttons take their hover state every frame; they do not overlap, so at most one is
    // clicked and the order they are handled in does not show.
    bool yesClicked = buttonClicked(view.yes, mouse);
    bool noClicked = buttonClicked(view.no, mouse);
    if (yesClicked) {
        return ConfirmYes;
    }
    return noClicked ? ConfirmNo : ConfirmUnanswered;
}
