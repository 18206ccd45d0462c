// The browser's side of the platform layer: the page's frame callback drives the main loop, the
// canvas follows the page's size, fullscreen goes through the page, and the settings folder lives
// in the page's lasting store (IndexedDB, mounted over it by the page before the game starts).
#ifdef __EMSCRIPTEN__
#include "Platform.h"
#include "PlatformInternal.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

bool (*loopStep)() = nullptr;
PlatformFramePacing pacing;

// The canvas's drawing buffer takes the size the page's style gives the canvas, so the game's own
// letterboxing fits its 4:3 view into the browser's window.
void FollowCanvasSize()
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (platformWindow == nullptr || emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != 0) {
        return;
    }
    int width = static_cast<int>(cssWidth);
    int height = static_cast<int>(cssHeight);
    int current = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(platformWindow, &current, &currentHeight);
    if (width > 0 && height > 0 && (width != current || height != currentHeight)) {
        SDL_SetWindowSize(platformWindow, width, height);
    }
}

// The page calls this at the display's refresh; the game steps at most 60 times a second.
void FrameCallback()
{
    if (!PlatformFrameStepDue(&pacing, emscripten_get_now())) {
        return;
    }
    FollowCanvasSize();
    if (!loopStep()) {
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.onGameEnded) {
                Module.onGameEnded();
            }
        });
        return;
    }
    EM_ASM({
        if (Module.onFrame) {
            Module.onFrame();
        }
    });
}

}  // namespace

void PlatformRunLoop(bool (*step)())
{
    loopStep = step;
    FollowCanvasSize();
    // The frame rate 0 follows the display (requestAnimationFrame); the last argument unwinds
    // this call, so nothing after it runs: the page keeps the game going.
    emscripten_set_main_loop(FrameCallback, 0, 1);
}

bool PlatformPacesFrames()
{
    return true;
}

bool PlatformInBrowser()
{
    return true;
}

void WebSetFullscreen(bool on)
{
    EM_ASM({ Module.wantFullscreen = $0 != 0; }, on ? 1 : 0);
}

void OsSettingsWritten()
{
    EM_ASM({
        if (Module.saveSettings) {
            Module.saveSettings();
        }
    });
}
#endif
