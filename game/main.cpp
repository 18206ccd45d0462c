// Beatmire's entry point: one instance at a time, the engine and the sound up, the shared pieces
// every screen draws with, the states registered, the main loop, then the shared pieces released
// before the engine shuts down, so that its leak report finds nothing left. The sound shuts down
// with the program's static objects.

#include "GameIdentity.h"
#include "GameStates.h"
#include "IconFile.h"
#include "KEGraphicsOGL.h"
#include "KEServices.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "audio/AudioManager.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "settings/Records.h"
#include "settings/Settings.h"

namespace {

// A second start while the game runs ends at once with this code; start-up failures use their own,
// and so do a replayed journal that stopped short of its end, a recorded one that could not be
// written to its end, and a run without its data folder (played without images and sounds), so a
// launcher or a script can tell why.
constexpr int ExitAlreadyRunning = 1;
constexpr int ExitStartupFailed = 2;
constexpr int ExitReplayFellShort = 3;
constexpr int ExitRecordingIncomplete = 4;
constexpr int ExitRanWithoutData = 5;

// The small icon first, then the big one; without the file the window keeps its default icon.
void setWindowIcons()
{
    for (int side : {16, 32}) {
        IconImage icon;
        if (loadIconImage(".\\data\\FavIcon.ico", side, &icon)) {
            SetWindowIcon(icon.pixels.data(), icon.width, icon.height);
        }
    }
}

}  // namespace

int main()
{
    applyGameIdentity();
    if (!AcquireSingleInstance("Beatmire")) {
        ReportAlreadyRunning("Beatmire");
        return ExitAlreadyRunning;
    }
    if (!SystemInit("Beatmire", 800, 600)) {
        return ExitStartupFailed;
    }
    if (!audioManager.initialize()) {
        ReportStartupFailure("the sound system did not start", nullptr);
        return ExitStartupFailed;
    }
    setWindowIcons();
    loadSettings();
    loadRecords();
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    RegisterGameStates();
    SetInitialState(StateLogo);
    setCameraStartValues();
    ShowSystemCursor(false);
    cursorTexture = LoadTexture(".\\data\\Icons\\cursor2.png");

    RunMainLoop();
    saveSettingsWhenChanged();

    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    UnloadTexture(cursorTexture);
    cursorTexture = nullptr;
    SystemExit();
    ReleaseSingleInstance();
    if (RecordingFailed()) {
        return ExitRecordingIncomplete;
    }
    if (ReplayFellShort()) {
        return ExitReplayFellShort;
    }
    return DataFolderMissing() ? ExitRanWithoutData : 0;
}
