// The platform layer's start and end: SDL, the journal the environment asks for, the pads and
// the window.

#include "Platform.h"
#include "PlatformJournal.h"
#include "PlatformLive.h"

#include <SDL.h>

#include <csignal>

namespace {

bool sdlStarted = false;

// A hang-up (the terminal the game was started from has closed) ends the game as SIGTERM does:
// SDL turns SIGTERM into a close request, so the session ends normally and a journal being
// recorded gets its end.
void ForwardHangUp(int)
{
    raise(SIGTERM);
}

void TreatHangUpAsTerm()
{
    struct sigaction current;
    // A hang-up that whoever started the game ignores (nohup) stays ignored.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
        return;
    }
    struct sigaction forward = {};
    forward.sa_handler = ForwardHangUp;
    sigemptyset(&forward.sa_mask);
    sigaction(SIGHUP, &forward, nullptr);
}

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
        TreatHangUpAsTerm();
    }
    return JournalStartFromEnvironment();
}

void PlatformShutdown()
{
    JournalShutdown();
    LiveClosePads();
    PlatformDestroyWindow();
}
