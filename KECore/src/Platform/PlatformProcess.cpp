// The platform layer's start and end: SDL, the timer resolution, the journal the environment asks
// for, the pads and the window.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformJournal.h"
#include "PlatformLive.h"

#include <SDL.h>

namespace {

bool sdlStarted = false;

}  // namespace

bool PlatformInit()
{
    // SDL starts once per process and stays up until the process ends: its video started a second
    // time in one process loses the OpenGL binding, and tests start the engine many times.
    if (!sdlStarted) {
        // Pads are read whether or not the window has the focus, as the game expects of them.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
            SetPlatformError("SDL could not start: %s", SDL_GetError());
            return false;
        }
        sdlStarted = true;
        OsTreatHangUpAsTerm();
    }
    OsRaiseTimerResolution();
    return JournalStartFromEnvironment();
}

void PlatformShutdown()
{
    JournalShutdown();
    LiveClosePads();
    PlatformDestroyWindow();
    OsRestoreTimerResolution();
}
