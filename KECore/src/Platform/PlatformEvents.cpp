// SDL events as the engine's events: keys by Windows virtual-key code, mouse buttons, the wheel,
// the close request; and the cursor, focus and Caps Lock readings.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <SDL_syswm.h>

namespace {

// Key symbols to Windows virtual-key codes. A row covers the symbols first..last, which map to
// consecutive codes from its code.
struct KeyRange {
    SDL_Keycode first;
    SDL_Keycode last;
    int code;
};

const KeyRange KeyTable[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, 0x70},
    {SDLK_BACKSPACE, SDLK_BACKSPACE, 0x08},
    {SDLK_TAB, SDLK_TAB, 0x09},
    {SDLK_RETURN, SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, SDLK_KP_ENTER, 0x0D},
    {SDLK_LSHIFT, SDLK_LSHIFT, 0x10},
    {SDLK_RSHIFT, SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, SDLK_LCTRL, 0x11},
    {SDLK_RCTRL, SDLK_RCTRL, 0x11},
    {SDLK_LALT, SDLK_LALT, 0x12},
    {SDLK_RALT, SDLK_RALT, 0x12},
    {SDLK_MODE, SDLK_MODE, 0x12},
    {SDLK_PAUSE, SDLK_PAUSE, 0x13},
    {SDLK_CAPSLOCK, SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, SDLK_ESCAPE, 0x1B},
    {SDLK_SPACE, SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, SDLK_PAGEDOWN, 0x22},
    {SDLK_END, SDLK_END, 0x23},
    {SDLK_HOME, SDLK_HOME, 0x24},
    {SDLK_LEFT, SDLK_LEFT, 0x25},
    {SDLK_UP, SDLK_UP, 0x26},
    {SDLK_RIGHT, SDLK_RIGHT, 0x27},
    {SDLK_DOWN, SDLK_DOWN, 0x28},
    {SDLK_PRINTSCREEN, SDLK_PRINTSCREEN, 0x2C},
    {SDLK_INSERT, SDLK_INSERT, 0x2D},
    {SDLK_DELETE, SDLK_DELETE, 0x2E},
    {SDLK_LGUI, SDLK_LGUI, 0x5B},
    {SDLK_RGUI, SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, SDLK_APPLICATION, 0x5D},
    {SDLK_KP_0, SDLK_KP_0, 0x60},
    {SDLK_KP_1, SDLK_KP_9, 0x61},
    {SDLK_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_COMMA, SDLK_KP_COMMA, 0x6C},
    {SDLK_KP_MINUS, SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_PERIOD, SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, SDLK_SCROLLLOCK, 0x91},
    {SDLK_SEMICOLON, SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, SDLK_COMMA, 0xBC},
    {SDLK_MINUS, SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, SDLK_QUOTE, 0xDE},
};

// 0 for a key the engine has no code for. Letters and digits follow the keyboard layout; where
// the layout puts other characters on those keys (Cyrillic, Greek), they keep the codes of their
// positions, as Windows gives them.
int VirtualKeyOf(const SDL_Keysym& key)
{
    for (const KeyRange& range : KeyTable) {
        if (key.sym >= range.first && key.sym <= range.last) {
            return range.code + (key.sym - range.first);
        }
    }
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        return 'A' + (key.scancode - SDL_SCANCODE_A);
    }
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
        return '1' + (key.scancode - SDL_SCANCODE_1);
    }
    if (key.scancode == SDL_SCANCODE_0) {
        return '0';
    }
    return 0;
}

bool MouseButtonOf(Uint8 sdlButton, int* button)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        *button = 0;
        return true;
    case SDL_BUTTON_RIGHT:
        *button = 1;
        return true;
    case SDL_BUTTON_MIDDLE:
        *button = 2;
        return true;
    default:
        return false;
    }
}

bool Translate(const SDL_Event& in, PlatformEvent* out)
{
    out->code = 0;
    out->wheel = 0.0f;
    switch (in.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Held keys repeat; the engine sees a key go down once.
        if (in.key.repeat != 0) {
            return false;
        }
        out->code = VirtualKeyOf(in.key.keysym);
        out->type = in.type == SDL_KEYDOWN ? PlatformEventKeyDown : PlatformEventKeyUp;
        return out->code != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out->type = in.type == SDL_MOUSEBUTTONDOWN ? PlatformEventMouseDown : PlatformEventMouseUp;
        return MouseButtonOf(in.button.button, &out->code);
    case SDL_MOUSEWHEEL: {
        float notches = in.wheel.preciseY;
        if (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        if (notches == 0.0f) {
            return false;
        }
        out->type = PlatformEventMouseWheel;
        out->wheel = notches;
        return true;
    }
    case SDL_QUIT:
        out->type = PlatformEventClose;
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        out->type = PlatformEventPadAdded;
        return true;
    case SDL_WINDOWEVENT:
        if (in.window.event == SDL_WINDOWEVENT_CLOSE) {
            out->type = PlatformEventClose;
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

bool LivePollEvent(PlatformEvent* event)
{
    LiveRunVirtualPadScript();
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent) != 0) {
        if (Translate(sdlEvent, event)) {
            return true;
        }
    }
    return false;
}

void LiveCursorClientPosition(int* x, int* y)
{
    // Asked of the window system every frame, so a window moved or resized under a resting pointer
    // (F11) reads right at once. SDL's own readings go stale there: the window's mouse position
    // follows motion events only, and on X11 the global one is refreshed only by input from a
    // device, never by a pointer warped to its place.
#if defined(KILN_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (platformWindow != nullptr && SDL_GetWindowWMInfo(platformWindow, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        unsigned int buttons = 0;
        // False only while the pointer is on another screen of the display.
        if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, x, y,
                          &buttons) != 0) {
            return;
        }
    }
#endif
#ifdef __EMSCRIPTEN__
    // The page's pointer events come in the canvas's own pixels, and a canvas has no place on a
    // screen to subtract.
    SDL_GetMouseState(x, y);
#else
    int globalX = 0;
    int globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    int windowX = 0;
    int windowY = 0;
    if (platformWindow != nullptr) {
        SDL_GetWindowPosition(platformWindow, &windowX, &windowY);
    }
    *x = globalX - windowX;
    *y = globalY - windowY;
#endif
}

bool LiveKeyboardFocus()
{
    return platformWindow != nullptr && (SDL_GetWindowFlags(platformWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool LiveCapsLockOn()
{
    return (SDL_GetModState() & KMOD_CAPS) != 0;
}
