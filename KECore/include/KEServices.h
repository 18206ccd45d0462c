#pragma once
// What the game takes from the operating system through the engine: its identity handed to the
// engine, its data files, the one-instance guard, the sound device's subsystem, the settings files
// and the outcome of a recorded or replayed journal. The platform layer carries all of it out.

#include <cstddef>
#include <cstdint>
#include <vector>

// The names that are the game's and not the engine's, kept for the run (the strings must outlive
// it). Set before SystemInit; until then the engine reads KILN_ variables and finds only data/ in
// the working directory or beside the program.
struct GameIdentity {
    // Of the environment variables the engine reads: "BEATMIRE_" gives BEATMIRE_JOURNAL_PLAY.
    const char* variablePrefix;
    // The folder the game's data paths start with ("data").
    const char* dataFolder;
    // Where an install puts the data folder's parent, relative to the program's folder; null when
    // there is none.
    const char* installedDataParent;
    // A program inside buildTree uses the data of sourceTree; null for neither.
    const char* buildTree;
    const char* sourceTree;
    // The name of the game's folder among the user's settings folders ("beatmire").
    const char* settingsFolder;
    // Files every data folder of the game holds, relative to it with '/' between folders, ending in
    // null: a folder of the data folder's name without them is passed over. Null for none.
    const char* const* dataFolderMarks;
};

void SetGameIdentity(const GameIdentity& identity);

// Reads a whole data file, its path as the game writes it (".\data\newlayout.txt"). False, with
// bytes empty, when the file cannot be opened, is no regular file or holds more than maxBytes;
// SystemLastError then says why. A FIFO or a device is refused without waiting on it.
bool ReadDataFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes);
// The native path of a data file, for a library that opens the file itself: backslashes become
// slashes and a leading ".\" is dropped; a relative path resolves against the first of these
// folders that holds the data folder: the working directory, the program's folder, the installed
// data's parent, and for a program inside the build tree the source tree. When none does, the path
// stays relative and one line on standard error (once a run) names the folders looked in. False
// when out is too small.
bool DataFileNativePath(const char* path, char* out, size_t outSize);

// What names a data file however its path is spelt (".\data\.\a.png" and ".\data\a.png" are one
// file): false when there is no such file.
bool DataFileIdentity(const char* path, uint64_t* volume, uint64_t* index);

// True when the run looked for its data folder and found none (which standard error heard).
bool DataFolderMissing();

// Holds a per-user lock of the given name for the rest of the run; false when another process of
// the user's holds it already, or when the name is not a plain file name. When no lock can be used
// at all, the run goes on without the guard and one line on standard error says why.
bool AcquireSingleInstance(const char* name);
void ReleaseSingleInstance();
// Tells whoever started a second game that one runs already: "<title> is already running" on
// standard error, and on Windows the running game's window, titled so, brought to the front.
void ReportAlreadyRunning(const char* title);

// Starts the operating system's audio on the given driver (null: its own choice) for a sound
// library to open its device on; false, with the reason in SystemLastError, when it cannot.
bool StartAudio(const char* driver);
void StopAudio();
const char* SystemLastError();

// The user's settings files, in the game's settings folder: $XDG_CONFIG_HOME/<settingsFolder>/
// (else ~/.config/<settingsFolder>/), made when missing. False when there is none or out is too
// small.
bool SettingsFilePath(const char* fileName, char* out, size_t outSize);

enum SettingsFileResult {
    SettingsFileRead,        // the whole file is in the text
    SettingsFileMissing,     // there is no such file
    SettingsFileTooLarge,    // longer than the capacity; nothing read
    SettingsFileUnreadable,  // no regular file, or reading it failed; nothing read
};

// Reads a settings file into text (not terminated), at most capacity bytes. A recorded journal
// keeps the text, and its replay reads that instead of the file.
SettingsFileResult ReadSettingsFile(const char* fileName, char* text, size_t capacity, size_t* length);
// Replaces a settings file whole, through a temporary file in the same folder renamed over it, so
// a crash never leaves a part of either. A replay writes nothing (true). False when it could not
// be written.
bool WriteSettingsFile(const char* fileName, const char* text, size_t length);

// The journal the run replays, whose recorded settings it reads; null when it replays none.
const char* ReplayedJournal();
// True when the journal the run replayed stopped short of its recorded end.
bool ReplayFellShort();
// True when the journal the run recorded stopped before its end because a write, flush or close
// failed (one line on standard error named the journal and the system's reason).
bool RecordingFailed();
