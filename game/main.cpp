// Beatmire's entry point: one instance at a time, the engine up, the states registered, the main
// loop, the engine down.

#include "GameStates.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

namespace {

// A second start while the game runs ends at once with this code; start-up failures use their own.
constexpr int ExitAlreadyRunning = 1;
constexpr int ExitStartupFailed = 2;

}  // namespace

int main()
{
    if (!PlatformAcquireSingleInstance("Beatmire")) {
        return ExitAlreadyRunning;
    }
    if (!SystemInit("Beatmire", 800, 600)) {
        return ExitStartupFailed;
    }
    RegisterGameStates();
    SetInitialState(StateLogo);

    RunMainLoop();

    SystemExit();
    PlatformReleaseSingleInstance();
    return 0;
}
