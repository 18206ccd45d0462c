/*
 * Runs the lose and win screens from one set of helpers. The load functions fill a screen's
 * textures, the init functions record the run and build the objects from those textures, and the
 * updates turn input into nextState. Load must therefore come before init, and the unload
 * functions release what load obtained. The two screens also share a count in runState of runs
 * lost in a row in their first room: losing raises or clears it, winning clears it, and the lose
 * screen's hint depends on it.
 */
#include "screens/EndScreens.h"

#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "audio/AudioManager.h"
#include "gameplay/RunState.h"
#include "input/Controls.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/RecordsView.h"
#include "screens/ScreenCommon.h"
#include "settings/Records.h"
#include "settings/Settings.h"

#include <algorithm>

EndScreen loseScreen = {};
EndScreen winScreen = {};
SoundAsset* loseJingle = nullptr;

namespace {

// assistHint is filled by loseLoad alone and stays null in winTextures; loadEndTextures does the
// rest for both screens.
struct EndTextures {
    Texture* picture;
    Texture* menuButton;
    Texture* fullScreenIcon;
    Texture* smallScreenIcon;
    RecordTextures records;
    Texture* assistHint;
};

EndTextures loseTextures = {};
EndTextures winTextures = {};

void loadEndTextures(EndTextures& t, const char* picturePath)
{
    t.picture = LoadTexture(picturePath);
    t.menuButton = LoadTexture(".\\data\\Menu\\menuButton.png");
    t.fullScreenIcon = LoadTexture(".\\data\\Icons\\FullScreen.png");
    t.smallScreenIcon = LoadTexture(".\\data\\Icons\\SmallScreen.png");
    loadRecordTextures(t.records);
}

void unloadEndTextures(EndTextures& t)
{
    UnloadTexture(t.picture);
    UnloadTexture(t.menuButton);
    UnloadTexture(t.fullScreenIcon);
    UnloadTexture(t.smallScreenIcon);
    unloadRecordTextures(t.records);
    UnloadTexture(t.assistHint);
    t = EndTextures{};
}

// A run that reaches an end screen from the level is over: it goes into the records.
void recordRunEnded(bool won)
{
    // Entering from another state adds nothing to the records.
    if (previousState != StateLevel) {
        return;
    }
    RunRecord run;
    // pointsToWin counts down, so the points made are the start value less what remains. The clamp
    // keeps the result between 0 and StartPointsToWin: a remainder of -3 counts as 0 and gives the
    // full StartPointsToWin.
    run.points = StartPointsToWin - std::clamp(runState.pointsToWin, 0, StartPointsToWin);
    run.roomsCleared = runState.roomsCleared;
    // The fraction is cut off, not rounded: 95.9 seconds are recorded as 95.
    run.seconds = static_cast<int>(runState.playSeconds);
    run.won = won;
    recordRun(run);
}

// This run, marked when it is a new best, and the best run, under the picture's words.
void addRecordLines(const EndTextures& t)
{
    // The two lines have fixed heights, 25 units apart, so the best run keeps its place when there
    // is no line for this run.
    if (endedRun.any) {
        const RecordTextures& r = t.records;
        addRecordLine(r, endedRun.newBest ? r.newBest : r.thisRun, endedRun.run, -200, 1);
    }
    if (records().hasBest) {
        addRecordLine(t.records, t.records.best, records().best, -225, 1);
    }
}

void createEndScreen(EndScreen& screen, const EndTextures& t, const char* pictureName, bool withAssistHint)
{
    screen.picture = addScreenObject(pictureName, 0, 0, 800, 600, t.picture, 0);
    addRecordLines(t);
    screen.assistHint = nullptr;
    if (withAssistHint) {
        // Between the picture's note and its words.
        screen.assistHint = addScreenObject("AssistHint", 0, -84, 520, 22, t.assistHint, 0);
    }
    // The button carries its target state, which updateEndButtons reads back through a cast to
    // buttons.
    screen.menuButton = addLinkButton("MenuB", 350, -270, 50, 50, t.menuButton, 0, StateMainMenu);
    screen.fullscreenButton = addButtonObject(new buttons, "fullSCB", 350, 250, 50, 50,
                                              fullscreenIcon(t.fullScreenIcon, t.smallScreenIcon), 0);
    addCursorObject();
    sortObjectsByLayer();
}

bool leavePressed()
{
    // The left button counts wherever the cursor is, on the screen's own buttons too.
    return IsKeyTriggered(KeySpace) || IsMouseTriggered(MouseLeft) || padSouthPressed();
}

// The back button, then the fullscreen button, as both end screens finish their update.
void updateEndButtons(EndScreen& screen, const EndTextures& t)
{
    Vec2 mouse = mouseWorldPosition();
    // Callers run this after their leavePressed test, so that the button's target overwrites the
    // state set there. On the win screen a click on the menu button thus leads to the main menu
    // and not to the credits.
    if (buttonClicked(screen.menuButton, mouse) || padBackPressed()) {
        nextState = static_cast<buttons*>(screen.menuButton)->targetState;
    }
    updateFullscreenButton(screen.fullscreenButton, mouse, t.fullScreenIcon, t.smallScreenIcon);
}

}  // namespace

void loseLoad()
{
    loadEndTextures(loseTextures, ".\\data\\Menu\\LoseScreen.png");
    loseTextures.assistHint = LoadTexture(".\\data\\Menu\\AssistHint.png");
    loseJingle = audioManager.loadSound("data\\Sounds\\Pickup_GuitarRiff05.wav");
}

void loseInit()
{
    // Recorded before the screen is built, because addRecordLines reads the records while it makes
    // its lines.
    recordRunEnded(false);
    // A loss with roomsThisRun at 1 or less adds one to the count and a later loss sets it to 0.
    // Two first-room losses take it from 0 to 2, enough for the hint; a loss in the third room
    // starts it over.
    runState.firstRoomLossesInARow = runState.roomsThisRun <= 1 ? runState.firstRoomLossesInARow + 1 : 0;
    createEndScreen(loseScreen, loseTextures, "LoseScreen", true);
    // Needs both the new count and the hint object that createEndScreen has just made.
    loseScreen.assistHint->visible = runState.firstRoomLossesInARow >= 2 && !settings.assist;
    audioManager.playOnce(loseJingle, false, EffectsGroup);
    // A new sound starts at full volume; the settings hold before its first mixed sample.
    applyGroupVolumes();
}

void loseUpdate()
{
    applyGroupVolumes();
    updateScreenCommon();
    audioManager.update();
    if (leavePressed()) {
        nextState = StateMainMenu;
    }
    updateEndButtons(loseScreen, loseTextures);
}

void loseUnload()
{
    unloadEndTextures(loseTextures);
    audioManager.releaseSound(loseJingle);
    loseJingle = nullptr;
}

void winLoad()
{
    loadEndTextures(winTextures, ".\\data\\Menu\\WinScreen.png");
}

void winInit()
{
    recordRunEnded(true);
    createEndScreen(winScreen, winTextures, "WinScreen", false);
    // A win breaks the row of losses, so the next first-room loss counts as 1.
    runState.firstRoomLossesInARow = 0;
}

void winUpdate()
{
    updateScreenCommon();
    if (leavePressed()) {
        nextState = StateCredits;
    }
    updateEndButtons(winScreen, winTextures);
}

void winUnload()
{
    unloadEndTextures(winTextures);
}
