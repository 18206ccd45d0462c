// Up to four SDL game controllers, read in the XInput layout: XInput button bits, triggers
// 0-255, sticks -32768..32767 with y up.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

namespace {

SDL_GameController* pads[PlatformMaxPads] = {};

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

const ButtonBit ButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},
    {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, 0x1000},
    {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x4000},
    {SDL_CONTROLLER_BUTTON_Y, 0x8000},
};

bool IsOpen(SDL_JoystickID id)
{
    for (SDL_GameController* pad : pads) {
        if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) {
            return true;
        }
    }
    return false;
}

// Gives each newly connected controller the lowest free slot, as XInput numbers its users.
void OpenNewControllers()
{
    int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        if (!SDL_IsGameController(device) || IsOpen(SDL_JoystickGetDeviceInstanceID(device))) {
            continue;
        }
        int slot = 0;
        while (slot < PlatformMaxPads && pads[slot] != nullptr) {
            ++slot;
        }
        if (slot == PlatformMaxPads) {
            return;
        }
        pads[slot] = SDL_GameControllerOpen(device);
    }
}

// SDL stick axes grow downwards; XInput's y grows upwards and stops at 32767.
int16_t UpwardAxis(Sint16 value)
{
    return value == -32768 ? static_cast<int16_t>(32767) : static_cast<int16_t>(-value);
}

uint8_t TriggerByte(Sint16 value)
{
    if (value <= 0) {
        return 0;
    }
    return static_cast<uint8_t>((static_cast<int>(value) * 255 + 16383) / 32767);
}

}  // namespace

bool LivePadState(int index, PlatformPadState* state)
{
    if (index < 0 || index >= PlatformMaxPads) {
        return false;
    }
    SDL_GameController*& pad = pads[index];
    if (pad != nullptr && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    if (pad == nullptr) {
        OpenNewControllers();
        if (pad == nullptr) {
            return false;
        }
    }
    uint16_t buttons = 0;
    for (const ButtonBit& entry : ButtonBits) {
        if (SDL_GameControllerGetButton(pad, entry.button) != 0) {
            buttons |= entry.bit;
        }
    }
    state->buttons = buttons;
    state->leftTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state->rightTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state->thumbLX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state->thumbLY = UpwardAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    state->thumbRX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    state->thumbRY = UpwardAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    return true;
}

void PlatformSetPadVibration(int index, uint16_t leftMotor, uint16_t rightMotor)
{
    if (index < 0 || index >= PlatformMaxPads || pads[index] == nullptr) {
        return;
    }
    // XInput's left motor is the low-frequency one. A speed holds until it is changed.
    Uint32 duration = (leftMotor == 0 && rightMotor == 0) ? 0 : SDL_HAPTIC_INFINITY;
    SDL_GameControllerRumble(pads[index], leftMotor, rightMotor, duration);
}

void LiveClosePads()
{
    for (SDL_GameController*& pad : pads) {
        if (pad != nullptr) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
    }
}
