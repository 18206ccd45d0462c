#pragma once
// State shared by the files of the platform layer, never seen outside it.

#include <SDL.h>

// The game window; null until PlatformCreateWindow succeeds.
extern SDL_Window* platformWindow;

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Room for a path of the file system, in UTF-8 bytes.
constexpr size_t PlatformPathCapacity = 4096;

// What differs between the operating systems, in PlatformPosix.cpp and PlatformWin32.cpp. Paths
// are UTF-8 with '/' between folders.
bool OsIsDirectory(const char* path);
bool OsIsFile(const char* path);
// The folder of the running program, with a trailing slash.
bool OsExecutableFolder(char* out, size_t outSize);
bool OsCurrentFolder(char* out, size_t outSize);
// True when this process now holds the guard of that name, or when no guard can be made at all
// (the run then goes on unguarded rather than refusing to start for no visible reason); false
// only when another process holds it.
bool OsAcquireSingleInstance(const char* name);
void OsReleaseSingleInstance();
// Brings another program's window of that title to the front (PlatformRaiseWindow).
void OsRaiseWindow(const char* title);
// One line on standard error: the guard could not be used, and a second start will not be stopped.
void UnguardedStart(const char* lock, const char* why);
// Paths in a text shown to a person, with the system's own separator between folders ('\\' on
// Windows).
void OsNativeSeparators(char* text);
// Whether two paths name one existing file.
bool OsSameFile(const char* a, const char* b);
// What names one existing file whatever the path: its volume and its index there.
bool OsFileIdentity(const char* path, uint64_t* volume, uint64_t* index);
// Moves a file over another in one step, replacing it when it exists, and returns once the move
// has reached the disk.
bool OsReplaceFile(const char* from, const char* to);
// Creates or empties a file for writing that only this user may read; null, with the platform
// error saying why, on failure.
FILE* OsCreatePrivateFile(const char* path);
// How a whole-file read ended; the platform error says why when the file is not read whole.
enum OsFileRead { OsFileWhole, OsFileMissing, OsFileTooLarge, OsFileUnreadable };
// PlatformReadFile's reading, with why it refused.
OsFileRead OsReadFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes);
// A folder only the user may enter; true when it is there afterwards.
bool OsMakeFolder(const char* path);
// The game's folder of the given name among the user's settings folders, with a trailing
// separator, made when missing.
bool OsSettingsFolder(const char* name, char* out, size_t outSize);
// Writes text into a new file only the user may read (OsCreateFreshPrivateFile), through to the
// disk; false when any of it failed.
bool OsWriteFileDurably(const char* path, const char* text, size_t length);
void OsRemoveFile(const char* path);
// A file that another process writes lines into while the game runs (a named pipe), opened so that
// reading it never waits; -1 when it cannot be opened.
int OsOpenForPolling(const char* path);
// What the file has for reading now, at most size bytes; 0 when nothing.
long OsReadAvailable(int file, char* out, size_t size);
// Creates a new file for writing that only this user may read, in place of a stale one of this
// user's that an earlier run left: a regular file of the user's under the name is removed first,
// and a link, anything but a regular file or another user's file there is refused. The open never
// follows a link and never waits on a FIFO. -1, with the platform error saying why, on failure.
int OsCreateFreshPrivateFile(const char* path);
// Null when the folder may hold the user's private files: a folder of the user's own (a link to
// one of them too); else why not.
const char* OsWhyNotPrivateFolder(const char* path);
// Opens a journal for reading: anything but a regular file is refused without waiting on it. Null,
// with the platform error saying why, on failure.
FILE* OsOpenJournal(const char* path);
void OsSleepMilliseconds(unsigned milliseconds);
// A hang-up (the terminal the game was started from has closed) ends the game as SIGTERM does:
// SDL turns SIGTERM into a close request, so the session ends normally and a journal being
// recorded gets its end.
void OsTreatHangUpAsTerm();
// A write past the file-size limit (ulimit -f) fails as on a full disk, and is reported as such,
// instead of ending the process without a word.
void OsIgnoreFileSizeLimit();
// The shortest sleep the system timer allows, for the run, and the system's own again.
void OsRaiseTimerResolution();
void OsRestoreTimerResolution();
// Whether someone may be there to answer a dialog: on Linux only with a display to show it on;
// Windows always has one.
bool OsDialogsCanShow();
// A report that must reach a person who has no console (a game started from the desktop): on
// Windows also a message box, unless the game's NO_DIALOGS variable is set; standard error has had
// it already.
void OsShowReport(const char* title, const char* text);
// A settings file has been written: in the browser the folder is copied to the page's lasting store.
void OsSettingsWritten();
#ifdef __EMSCRIPTEN__
// Asks the page to go fullscreen or back at the player's next input, when the browser allows it.
void WebSetFullscreen(bool on);
#endif
// A line for a debugger attached to the game (Windows' debugger output); nothing elsewhere.
void OsDebuggerOutput(const char* text);
// Hands the C library's freed memory back to the system.
void OsReturnFreedMemory();
// Has the C library give a large block back to the system as soon as it is freed.
void OsMapLargeBlocks();
