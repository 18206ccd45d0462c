// Up to four SDL game controllers, read in the XInput layout: XInput button bits, triggers
// 0-255, sticks -32768..32767 with y up.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <cstdio>
#include <cstring>

namespace {

// Fills a fixed set of slots with SDL controllers as they are asked for: LivePadState closes a
// slot whose device has gone, opens newly found devices and converts the reading, and
// PlatformSetPadVibration drives the motors of a slot already filled. A virtual pad, set from code
// or by script lines, is attached to SDL as a device, so its state comes back through the same
// slots as a real one's. An entry of pads owns its open handle and is null while free.
SDL_GameController* pads[PlatformMaxPads] = {};

// Used in both directions: LivePadState turns pressed buttons into bits, PlatformSetVirtualPad
// turns bits into buttons.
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

// Compares instance ids, which stay with a connected device, whereas device indexes shift as
// others come and go.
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
        // With slots 0 and 2 taken, a new device gets 1. If its open fails, the slot stays null
        // and the next device may have it.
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
    // Negating -32768 gives 32768, one more than the type holds, so it becomes 32767; -100 simply
    // becomes 100.
    return value == -32768 ? static_cast<int16_t>(32767) : static_cast<int16_t>(-value);
}

uint8_t TriggerByte(Sint16 value)
{
    if (value <= 0) {
        return 0;
    }
    // Adding 16383, half the divisor, rounds to the nearest step: an axis of 64 gives 0, 65 gives
    // 1 and 32767 gives 255.
    return static_cast<uint8_t>((static_cast<int>(value) * 255 + 16383) / 32767);
}

SDL_Joystick* virtualPad = nullptr;
uint16_t virtualMotors[2] = {};

// SDL calls this when the virtual pad is made to rumble. The file is opened and closed for each
// line, so a reader finds a speed as soon as it is set. The 0 tells SDL that it worked.
int SDLCALL VirtualRumble(void*, Uint16 low, Uint16 high)
{
    virtualMotors[0] = low;
    virtualMotors[1] = high;
    if (const char* path = PlatformGetVariable("VIRTUAL_PAD_MOTORS")) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%u %u\n", static_cast<unsigned>(low), static_cast<unsigned>(high));
            std::fclose(file);
        }
    }
    return 0;
}

// The virtual device's SDL trigger axis for a trigger byte; the controller layer maps the axis's
// full range onto the trigger's.
Sint16 TriggerAxis(uint8_t value)
{
    // Each step is 257 wide: 0 gives -32768, 128 gives 128 and 255 gives 32767.
    return static_cast<Sint16>(value * 65535 / 255 - 32768);
}

// Undoes UpwardAxis, except that -32768 comes back as -32767.
Sint16 DownwardAxis(int16_t value)
{
    return value == -32768 ? static_cast<Sint16>(32767) : static_cast<Sint16>(-value);
}

int scriptFile = -1;
// One attempt only: a failed open or an unset variable is not tried again.
bool scriptOpenTried = false;
// A line may arrive in pieces over several calls, so its start waits here until the newline comes.
char scriptLine[256];
size_t scriptLength = 0;

// Lines that match no command are ignored. The numbers may be decimal or 0x: "pad 0x1000 255 0 0
// 32767 0 0" holds A, pulls the left trigger fully and pushes the left stick up. A value too large
// is cut to its field's width, so a trigger of 256 becomes 0.
void RunScriptLine(const char* line)
{
    unsigned buttons = 0;
    int values[6] = {};
    if (std::strcmp(line, "attach") == 0 || std::strcmp(line, "attach still") == 0) {
        PlatformAttachVirtualPad(std::strcmp(line, "attach") == 0);
    } else if (std::strcmp(line, "detach") == 0) {
        PlatformDetachVirtualPad();
    } else if (std::sscanf(line, "pad %i %i %i %i %i %i %i", reinterpret_cast<int*>(&buttons), &values[0],
                           &values[1], &values[2], &values[3], &values[4], &values[5]) == 7) {
        PlatformPadState state;
        state.buttons = static_cast<uint16_t>(buttons);
        state.leftTrigger = static_cast<uint8_t>(values[0]);
        state.rightTrigger = static_cast<uint8_t>(values[1]);
        state.thumbLX = static_cast<int16_t>(values[2]);
        state.thumbLY = static_cast<int16_t>(values[3]);
        state.thumbRX = static_cast<int16_t>(values[4]);
        state.thumbRY = static_cast<int16_t>(values[5]);
        PlatformSetVirtualPad(state);
    }
}

}  // namespace

void LiveRunVirtualPadScript()
{
    if (!scriptOpenTried) {
        scriptOpenTried = true;
        const char* path = PlatformGetVariable("VIRTUAL_PAD");
        if (path != nullptr && path[0] != '\0') {
            scriptFile = OsOpenForPolling(path);
        }
    }
    if (scriptFile < 0) {
        return;
    }
    char chunk[256];
    long got;
    while ((got = OsReadAvailable(scriptFile, chunk, sizeof(chunk))) > 0) {
        for (long i = 0; i < got; ++i) {
            // One byte is kept for the terminator, so a line holds at most 255 characters and the
            // rest of it, up to the newline, is dropped.
            if (chunk[i] == '\n') {
                scriptLine[scriptLength] = '\0';
                RunScriptLine(scriptLine);
                scriptLength = 0;
            } else if (scriptLength + 1 < sizeof(scriptLine)) {
                scriptLine[scriptLength++] = chunk[i];
            }
        }
    }
}

bool PlatformAttachVirtualPad(bool withMotors)
{
    // A second attach changes nothing, not even whether the pad has motors.
    if (virtualPad != nullptr) {
        return true;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as SDL's controller enums have, so PlatformSetVirtualPad can use
    // the enum values as indexes.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Beatmire virtual pad";
    desc.Rumble = withMotors ? VirtualRumble : nullptr;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        return false;
    }
    virtualPad = SDL_JoystickOpen(device);
    if (virtualPad == nullptr) {
        SDL_JoystickDetachVirtual(device);
        return false;
    }
    virtualMotors[0] = virtualMotors[1] = 0;
    // Sets everything to rest, which for a trigger is the axis's lowest value; an axis at 0 would
    // read as half pulled.
    PlatformSetVirtualPad(PlatformPadState{});
    return true;
}

void PlatformSetVirtualPad(const PlatformPadState& state)
{
    if (virtualPad == nullptr) {
        return;
    }
    for (const ButtonBit& entry : ButtonBits) {
        SDL_JoystickSetVirtualButton(virtualPad, entry.button, (state.buttons & entry.bit) != 0 ? 1 : 0);
    }
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_LEFTX, state.thumbLX);
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_LEFTY, DownwardAxis(state.thumbLY));
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_RIGHTX, state.thumbRX);
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_RIGHTY, DownwardAxis(state.thumbRY));
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerAxis(state.leftTrigger));
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerAxis(state.rightTrigger));
}

void PlatformDetachVirtualPad()
{
    if (virtualPad == nullptr) {
        return;
    }
    // Read before the close, which ends the handle. The device is then found by this id, since its
    // index may have changed after the attach. Its slot in pads holds a separate handle, which
    // LivePadState closes once it finds the device detached.
    SDL_JoystickID id = SDL_JoystickInstanceID(virtualPad);
    SDL_JoystickClose(virtualPad);
    virtualPad = nullptr;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == id) {
            SDL_JoystickDetachVirtual(device);
            break;
        }
    }
    virtualMotors[0] = virtualMotors[1] = 0;
}

void PlatformVirtualPadMotors(uint16_t* leftMotor, uint16_t* rightMotor)
{
    *leftMotor = virtualMotors[0];
    *rightMotor = virtualMotors[1];
}

bool LivePadState(int index, PlatformPadState* state)
{
    if (index < 0 || index >= PlatformMaxPads) {
        return false;
    }
    // A reference, so what OpenNewControllers puts in the slot shows in the second check. New
    // devices take the lowest free slot, not the one asked for: with 0 and 2 free, asking for 2
    // may fill 0 and still return false.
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
    // Slots are filled only through LivePadState, so a pad has to be read once before it can
    // vibrate.
    if (index < 0 || index >= PlatformMaxPads || pads[index] == nullptr) {
        return;
    }
    // XInput's left motor is the low-frequency one. A speed holds until it is changed.
    Uint32 duration = (leftMotor == 0 && rightMotor == 0) ? 0 : SDL_HAPTIC_INFINITY;
    SDL_GameControllerRumble(pads[index], leftMotor, rightMotor, duration);
}

void LiveClosePads()
{
    PlatformDetachVirtualPad();
    // The slots are cleared as well as closed, so a later LivePadState can open the devices again.
    for (SDL_GameController*& pad : pads) {
        if (pad != nullptr) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
    }
}
