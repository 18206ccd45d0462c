#pragma once
// The engine's one seam to the operating system. Only the files of this folder include SDL;
// the rest of the engine and the whole game reach the OS through these functions.
//
// Everything that differs from one run to the next (input events, the cursor, focus, Caps Lock,
// pad readings, clock readings, the calendar time) is read here and only here, so that a
// journal of those readings can be recorded and played back to reproduce a session exactly.

#include "KEServices.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The engine's services of KEServices.h (the game's identity, data files and paths, the
// single-instance guard, the audio subsystem, the settings files, SystemLastError and the outcomes
// of a journal) are carried out in this folder under their public names.

// ---- Process ---------------------------------------------------------------------------------

// Starts the video, event and game-controller subsystems, and the journal the environment asks
// for (see the end of this file). From then on SIGTERM, SIGINT and SIGHUP each reach the engine as
// a close request. False when SDL cannot start or that journal cannot be opened;
// SystemLastError then says why.
bool PlatformInit();
void PlatformShutdown();

// The files, relative to the data folder and with '/' between folders, that every data folder of
// the game holds (a null-terminated list, kept for the run; null: none). A folder of the data
// folder's name without all of them is someone else's and is passed over.
void PlatformSetDataFolderMarks(const char* const* files);
// The name of the game's settings folder (SetGameIdentity; "kiln" until it is set).
const char* PlatformSettingsFolderName();
// The environment variable of the given name after the game's prefix ("JOURNAL_PLAY"); null when
// it is not set.
const char* PlatformGetVariable(const char* name);

// Brings the window of that title that another run of this program shows to the front, where
// the system lets one program do so for another (Windows); nothing elsewhere.
void PlatformRaiseWindow(const char* title);

// Reads the whole of a regular file of at most maxBytes bytes, a native path. Anything but a
// regular file (a FIFO, a device such as /dev/zero, a folder) is refused without waiting on it, and
// so is a larger file, before any of it is read. False, with bytes empty, when the file cannot be
// read; SystemLastError then says why.
bool PlatformReadFile(const char* nativePath, size_t maxBytes, std::vector<uint8_t>* bytes);

// What names one existing file however its path is spelt (through links, "." and ".." too): two
// paths with the same identity name one file. False when there is no such file.
bool PlatformFileIdentity(const char* nativePath, uint64_t* volume, uint64_t* index);

// One line to the debugger output and standard output (OpenGL error lines).
void PlatformDebugOutput(const char* text);

enum PlatformMessageIcon { PlatformIconInformation, PlatformIconWarning, PlatformIconError };

// Shows a modal message box, owned by the game window when ownedByWindow is set. When nobody can
// answer (the game's NO_DIALOGS variable is set, or there is no display) the title and text go to standard
// error instead, so automated runs never block.
void PlatformMessageBox(const char* title, const char* text, PlatformMessageIcon icon, bool ownedByWindow);

// ---- The main loop's driver and the browser ---------------------------------------------------

// Runs step once a frame until it returns false. On the desktop this is a plain loop. In the
// browser the page's frame callback calls step, at most 60 times a second whatever the display's
// refresh, and this function does not return: the page keeps running it until step returns false,
// and then tells the page that the game has ended.
void PlatformRunLoop(bool (*step)());
// True when the system calls every frame at its time (the browser): a frame must never sleep then,
// since sleeping would hold the page still.
bool PlatformPacesFrames();
// True in the browser build: no process to end, no window of its own, no choice of vertical sync.
bool PlatformInBrowser();

// How the browser's frame callbacks become steps: each callback adds the time since the last one,
// and a step is due once a step's worth (1/60 s, less 2 ms for a display's jitter) has come in. A
// display faster than 60 Hz then skips some callbacks, and the game's speed stays the same; after a
// long gap (a tab in the background) one step is due, not a burst to catch up.
struct PlatformFramePacing {
    double unusedMilliseconds = 0.0;
    double lastCallbackMilliseconds = -1.0;
};
// Takes the callback at nowMilliseconds; true when a step is due now.
bool PlatformFrameStepDue(PlatformFramePacing* pacing, double nowMilliseconds);

// ---- Settings files ---------------------------------------------------------------------------

// For tests: runs between the write of the temporary file and its rename.
extern void (*platformSettingsBeforeRename)();

// ---- Window and OpenGL context ---------------------------------------------------------------

// Creates the resizable game window with a client area of exactly clientWidth x clientHeight at
// screen position (x, y), prepared for an OpenGL context.
bool PlatformCreateWindow(const char* title, int x, int y, int width, int height);

// Creates an OpenGL context of the given version (core, forward-compatible, double-buffered,
// 32-bit colour, the deepest depth buffer up to 32 bits the driver offers) and makes it current.
bool PlatformCreateGLContext(int major, int minor);
// Deletes the OpenGL context and destroys the window; PlatformShutdown calls it, so that a
// process (a test) can start the engine again.
void PlatformDestroyWindow();
void PlatformSwapBuffers();
// Result of the driver's swap-interval call; some drivers refuse 0 while swapping unthrottled.
bool PlatformSetSwapInterval(int interval);

void PlatformGetClientSize(int* width, int* height);
void PlatformSetClientSize(int width, int height);
void PlatformGetWindowPosition(int* x, int* y);
void PlatformSetWindowPosition(int x, int y);
// Borderless covers the desktop of the window's display without changing the display mode. In the
// browser the page goes fullscreen (or back) at the player's next key or button let go, as the
// browser allows it only then, and the window's size always follows the page's.
void PlatformSetBorderless(bool borderless);
void PlatformGetDesktopSize(int* width, int* height);

// Pixels as 0xAARRGGBB, rows top to bottom.
void PlatformSetWindowIcon(const uint32_t* pixels, int width, int height);
void PlatformShowSystemCursor(bool show);

// ---- Input, clock and pads: the journaled readings ---------------------------------------------

enum PlatformEventType {
    PlatformEventKeyDown,     // code: Windows virtual-key code
    PlatformEventKeyUp,       // code: Windows virtual-key code
    PlatformEventMouseDown,   // code: 0 left, 1 right, 2 middle
    PlatformEventMouseUp,     // code: 0 left, 1 right, 2 middle
    PlatformEventMouseWheel,  // wheel: notches, positive away from the user
    PlatformEventClose,       // the user asked to close the window
    PlatformEventPadAdded     // a game controller was plugged in
};

struct PlatformEvent {
    PlatformEventType type;
    int code;
    float wheel;
};

// Takes the next pending event; false when none is waiting.
bool PlatformPollEvent(PlatformEvent* event);

// Cursor position in client pixels, y downwards, also when the cursor is outside the window.
void PlatformGetCursorClientPosition(int* x, int* y);
bool PlatformHasKeyboardFocus();
bool PlatformIsCapsLockOn();

uint64_t PlatformPerformanceCounter();
uint64_t PlatformPerformanceFrequency();
// Seconds since the epoch; the game seeds its random numbers with it.
int64_t PlatformCalendarTime();
void PlatformSleepMilliseconds(unsigned milliseconds);

// ---- Worker threads ---------------------------------------------------------------------------

struct PlatformThread;

// Starts a thread running function(argument); null when the system cannot start one, and the
// caller then does that work itself.
PlatformThread* PlatformStartThread(const char* name, void (*function)(void*), void* argument);
// Waits until the thread's function has returned, and releases the thread.
void PlatformJoinThread(PlatformThread* thread);
// The processors the system has, at least 1.
int PlatformProcessorCount();
// Gives the memory freed since, where the C library keeps it for later allocations, back to the
// system, so that large buffers let go (images' pixels) leave the resident memory.
void PlatformReturnFreedMemory();

// A pad's reading in the XInput layout: XInput button bits, triggers 0-255,
// sticks -32768..32767 with y up.
struct PlatformPadState {
    uint16_t buttons;
    uint8_t leftTrigger;
    uint8_t rightTrigger;
    int16_t thumbLX;
    int16_t thumbLY;
    int16_t thumbRX;
    int16_t thumbRY;
};

enum { PlatformMaxPads = 4 };

// False when no pad is connected at that index (0-3).
bool PlatformGetPadState(int index, PlatformPadState* state);
void PlatformSetPadVibration(int index, uint16_t leftMotor, uint16_t rightMotor);

// SDL's virtual game controller, for tests and black-box runs: once attached, the live readings
// find it as they find any pad, with the readings last set. Without motors it ignores vibration.
bool PlatformAttachVirtualPad(bool withMotors);
void PlatformSetVirtualPad(const PlatformPadState& state);
void PlatformDetachVirtualPad();
// The motor speeds the virtual pad runs at now.
void PlatformVirtualPadMotors(uint16_t* leftMotor, uint16_t* rightMotor);
// The variable VIRTUAL_PAD (after the game's prefix) names a file (a named pipe) of lines that drive the
// virtual pad from outside the process, read as they come at every event pump: "attach", "attach still"
// (without motors), "detach", and "pad BUTTONS LT RT LX LY RX RY" with the values of PlatformPadState. Its
// motor speeds are written to the file VIRTUAL_PAD_MOTORS names, one line "LEFT RIGHT" at every change.

// ---- Journal: where the readings come from -----------------------------------------------------
//
// The readings above come from a source: normally the live one over SDL. A journal file recorded
// from any source can be played back as a source of its own, and reproduces the session frame
// for frame, because the engine reads nothing else that varies. Tests install scripted sources.
//
// PlatformInit records every reading into the file named by the game's JOURNAL_RECORD variable,
// and plays back the file named by its JOURNAL_PLAY variable, when those variables are set.
//
// A playback that runs out of records or meets damaged ones ends: it then delivers one close
// request, holds the cursor, focus, Caps Lock and pads at their last readings and lets the clock
// run on at 60 frames per second, so the session closes normally. While any source other than the
// live one is installed, the user's own input is ignored except a close request (the window's
// close button or Alt+F4), which still reaches the engine as one.
//
// A replay that stops short of the journal's recorded end (the journal is cut short or damaged,
// the session reads something else than was recorded, or the user closed the window) writes one
// line to standard error saying so and at which frame; PlatformShutdown checks that a replay the
// session ended has reached the journal's end.

struct PlatformSource {
    virtual bool pollEvent(PlatformEvent* event) = 0;
    virtual void cursorClientPosition(int* x, int* y) = 0;
    virtual bool keyboardFocus() = 0;
    virtual bool capsLockOn() = 0;
    virtual uint64_t performanceCounter() = 0;
    // Never 0.
    virtual uint64_t performanceFrequency() = 0;
    virtual int64_t calendarTime() = 0;
    // The live pads unless the source says otherwise.
    virtual bool padState(int index, PlatformPadState* state);
    virtual void sleepMilliseconds(unsigned milliseconds) = 0;
    // The file itself unless the source says otherwise.
    virtual SettingsFileResult readSettings(const char* fileName, char* text, size_t capacity,
                                            size_t* length);

protected:
    ~PlatformSource() = default;
};

// Installs a source, which the caller keeps alive while it is installed; null returns to the
// live readings. Installing a source ends a playback.
void PlatformSetSource(PlatformSource* source);

// Writes every reading handed to the engine, whatever its source, into a new journal file. The
// file is the user's own, mode 0600: a symbolic link, anything but a regular file, or a file of
// another user's at that path is refused, and SystemLastError then says why.
bool PlatformStartRecording(const char* path);
void PlatformStopRecording();
// RecordingFailed and ReplayFellShort stay set after PlatformShutdown, for the process's exit
// code, until the next recording or playback starts.

// Replaces the source with the readings of a journal file. False when it cannot be opened or
// is not a journal.
bool PlatformStartPlayback(const char* path);
// True once the playback has run out of records or met a damaged one.
bool PlatformPlaybackEnded();
