// The platform layer's start and end: SDL, the timer resolution, the journal the environment asks
// for, the pads and the window.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformJournal.h"
#include "PlatformLive.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

bool sdlStarted = false;

// SDL's video drivers that open no window anyone sees, unless SDL_VIDEODRIVER names the one in use.
bool ShowsNothing(const char* driver)
{
    if (driver == nullptr) {
        return true;
    }
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
        std::strcmp(driver, "evdev") != 0) {
        return false;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

}  // namespace

bool PlatformInit()
{
    // SDL starts once per process and stays up until the process ends: its video started a second
    // time in one process loses the OpenGL binding, and tests start the engine many times.
    if (!sdlStarted) {
        // A busy X server refuses a connection now and then (its queue of connections waiting to
        // be taken is full), and SDL then falls back on a video driver that shows nothing: the
        // game would run on unseen. The display is tried a few more times, further apart each
        // time (3 s in all), and then the start fails, unless SDL_VIDEODRIVER asked for such a
        // driver.
        const int tries = 8;
        for (int attempt = 1;; ++attempt) {
            // Pads are read whether or not the window has the focus, as the game expects of them
            // (set on each try: SDL_Quit clears the hints).
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) !=
                0) {
                SetPlatformError("SDL could not start: %s", SDL_GetError());
                return false;
            }
            if (!ShowsNothing(SDL_GetCurrentVideoDriver())) {
                break;
            }
            SDL_Quit();
            if (attempt == tries) {
                const char* display = std::getenv("DISPLAY");
                SetPlatformError("no display could be opened (DISPLAY=%s)",
                                 display != nullptr ? display : "");
                return false;
            }
            SDL_Delay(25u << (attempt - 1));
        }
        sdlStarted = true;
        OsTreatHangUpAsTerm();
        OsIgnoreFileSizeLimit();
    }
    OsRaiseTimerResolution();
    OsMapLargeBlocks();
    return JournalStartFromEnvironment();
}

void PlatformShutdown()
{
    JournalShutdown();
    LiveClosePads();
    PlatformDestroyWindow();
    OsRestoreTimerResolution();
}
