// Process-wide services: the game's identity, errors, the single-instance guard, data paths and
// files, the audio subsystem, debug output, the clock, the calendar, sleeping and worker threads.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace {

char lastError[512] = "";
// The last search for the data folder found none.
bool dataFolderMissing = false;

struct Identity {
    const char* variablePrefix = "KILN_";
    const char* dataFolder = "data";
    const char* installedDataParent = nullptr;
    const char* buildTree = nullptr;
    const char* sourceTree = nullptr;
    const char* settingsFolder = "kiln";
};
Identity identity;

// Two names of one folder, or the same name of a folder that does not exist.
bool SameFolder(const char* a, const char* b)
{
    return OsSameFile(a, b) || std::strcmp(a, b) == 0;
}

// a followed by b in out; false when out is too small.
bool Join(char* out, size_t outSize, const char* a, const char* b)
{
    int written = std::snprintf(out, outSize, "%s%s", a, b);
    return written >= 0 && static_cast<size_t>(written) < outSize;
}

// The files that tell the game's data folder from any other folder of that name; none until the
// game names them.
const char* const* dataFolderMarks = nullptr;

// Null when folder holds the data folder with every mark in it; else why it is passed over (the
// first mark missing), in why.
const char* WhyNotDataRoot(const char* folder, char* why, size_t whySize)
{
    char data[PlatformPathCapacity];
    if (!Join(data, sizeof(data), folder, identity.dataFolder) || !OsIsDirectory(data)) {
        return "no such folder";
    }
    for (const char* const* mark = dataFolderMarks; mark != nullptr && *mark != nullptr; ++mark) {
        char file[PlatformPathCapacity];
        const int written = std::snprintf(file, sizeof(file), "%s/%s", data, *mark);
        if (written < 0 || static_cast<size_t>(written) >= sizeof(file) || !OsIsFile(file)) {
            std::snprintf(why, whySize, "it is not the game's: it has no %s", *mark);
            return why;
        }
    }
    return nullptr;
}

// Finds the folder that holds data/, in this order: the working directory (out is then empty), the
// program's folder, the installed data folder relative to the program, and for a program inside
// the build tree the source tree it was built from. A data folder without the game's marks (a
// folder of that common name that is someone else's) is passed over. out ends in a slash. When
// none is the game's, standard error hears once which folders were looked in, and why each was
// passed over.
bool FindDataRoot(char* out, size_t outSize)
{
    out[0] = '\0';
    char candidates[4][PlatformPathCapacity];
    char why[4][256];
    const char* passedOver[4] = {};
    int count = 0;
    // The working directory first, as a relative path.
    candidates[count++][0] = '\0';
    char exe[PlatformPathCapacity];
    if (OsExecutableFolder(exe, sizeof(exe))) {
        char build[PlatformPathCapacity];
        bool inBuildTree = identity.buildTree != nullptr && identity.sourceTree != nullptr &&
                           Join(build, sizeof(build), identity.buildTree, "/") &&
                           std::strncmp(exe, build, std::strlen(build)) == 0;
        count += Join(candidates[count], PlatformPathCapacity, exe, "");
        if (identity.installedDataParent != nullptr) {
            char parent[PlatformPathCapacity];
            count += Join(parent, sizeof(parent), identity.installedDataParent, "/") &&
                     Join(candidates[count], PlatformPathCapacity, exe, parent);
        }
        count += inBuildTree && Join(candidates[count], PlatformPathCapacity, identity.sourceTree, "/");
    }
    for (int i = 0; i < count; ++i) {
        passedOver[i] = WhyNotDataRoot(candidates[i], why[i], sizeof(why[i]));
        if (passedOver[i] == nullptr) {
            dataFolderMissing = false;
            if (Join(out, outSize, candidates[i], "")) {
                return true;
            }
            out[0] = '\0';
            return false;
        }
    }
    dataFolderMissing = true;
    static bool reported = false;
    if (!reported) {
        reported = true;
        char cwd[PlatformPathCapacity];
        if (!OsCurrentFolder(cwd, sizeof(cwd))) {
            std::snprintf(cwd, sizeof(cwd), ".");
        }
        if (!Join(candidates[0], PlatformPathCapacity, cwd, "/")) {
            std::snprintf(candidates[0], PlatformPathCapacity, "./");
        }
        char report[6 * PlatformPathCapacity + 128];
        int length = std::snprintf(report, sizeof(report), "No data folder found; looked in");
        // A folder reached by two names (the program's folder is the working folder) is named once.
        for (int i = 0; i < count && length >= 0 && static_cast<size_t>(length) < sizeof(report); ++i) {
            bool named = false;
            for (int j = 0; j < i; ++j) {
                named = named || SameFolder(candidates[i], candidates[j]);
            }
            if (!named) {
                length += std::snprintf(report + length, sizeof(report) - length, "%s %s%s (%s)",
                                        i == 0 ? "" : ",", candidates[i], identity.dataFolder, passedOver[i]);
            }
        }
        if (length >= 0 && static_cast<size_t>(length) < sizeof(report)) {
            std::snprintf(report + length, sizeof(report) - length,
                          ". The game runs without its images and sounds.");
        }
        OsNativeSeparators(report);
        std::fprintf(stderr, "%s\n", report);
        std::fflush(stderr);
        OsShowReport("Beatmire", report);
    }
    return false;
}

}  // namespace

// The lock could not be used, and the run goes on without it: the user hears why a second start
// is not stopped.
void UnguardedStart(const char* lock, const char* why)
{
    std::fprintf(
        stderr,
        "The single-instance lock \"%s\" could not be used (%s); a second start will not be stopped.\n", lock,
        why);
}

void SetPlatformError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(lastError, sizeof(lastError), format, args);
    va_end(args);
}

const char* SystemLastError()
{
    return lastError;
}

void SetGameIdentity(const GameIdentity& game)
{
    identity = Identity{};
    dataFolderMarks = game.dataFolderMarks;
    if (game.variablePrefix != nullptr) {
        identity.variablePrefix = game.variablePrefix;
    }
    if (game.dataFolder != nullptr && game.dataFolder[0] != '\0') {
        identity.dataFolder = game.dataFolder;
    }
    identity.installedDataParent = game.installedDataParent;
    identity.buildTree = game.buildTree;
    identity.sourceTree = game.sourceTree;
    const char* settingsFolder = game.settingsFolder;
    if (settingsFolder != nullptr && settingsFolder[0] != '\0' &&
        std::strchr(settingsFolder, '/') == nullptr) {
        identity.settingsFolder = settingsFolder;
    }
}

void PlatformSetDataFolderMarks(const char* const* files)
{
    dataFolderMarks = files;
}

const char* PlatformSettingsFolderName()
{
    return identity.settingsFolder;
}

const char* PlatformGetVariable(const char* name)
{
    char full[256];
    if (name == nullptr || !Join(full, sizeof(full), identity.variablePrefix, name)) {
        return nullptr;
    }
    return std::getenv(full);
}

bool AcquireSingleInstance(const char* name)
{
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr ||
        std::strchr(name, '\\') != nullptr) {
        return false;
    }
    return OsAcquireSingleInstance(name);
}

void ReleaseSingleInstance()
{
    OsReleaseSingleInstance();
}

void PlatformRaiseWindow(const char* title)
{
    if (title != nullptr) {
        OsRaiseWindow(title);
    }
}

void ReportAlreadyRunning(const char* title)
{
    std::fprintf(stderr, "%s is already running\n", title);
    std::fflush(stderr);
    PlatformRaiseWindow(title);
}

bool DataFileNativePath(const char* gamePath, char* out, size_t outSize)
{
    if (gamePath == nullptr || out == nullptr || outSize == 0) {
        return false;
    }
    if (gamePath[0] == '.' && (gamePath[1] == '\\' || gamePath[1] == '/')) {
        gamePath += 2;
    }
    size_t length = std::strlen(gamePath);

    char prefix[PlatformPathCapacity] = "";
    // An absolute path (a drive letter's too) is the file system's already.
    bool absolute = gamePath[0] == '/' || gamePath[0] == '\\' || (gamePath[0] != '\0' && gamePath[1] == ':');
    if (!absolute && !FindDataRoot(prefix, sizeof(prefix))) {
        prefix[0] = '\0';
    }
    size_t prefixLength = std::strlen(prefix);
    if (prefixLength + length + 1 > outSize) {
        return false;
    }
    std::memcpy(out, prefix, prefixLength);
    for (size_t i = 0; i < length; ++i) {
        out[prefixLength + i] = gamePath[i] == '\\' ? '/' : gamePath[i];
    }
    out[prefixLength + length] = '\0';
    return true;
}

bool PlatformFileIdentity(const char* nativePath, uint64_t* volume, uint64_t* index)
{
    return nativePath != nullptr && OsFileIdentity(nativePath, volume, index);
}

bool DataFolderMissing()
{
    return dataFolderMissing;
}

bool StartAudio(const char* driver)
{
    if (driver != nullptr) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver != nullptr) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!started) {
        SetPlatformError("%s", SDL_GetError());
    }
    return started;
}

void StopAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void PlatformDebugOutput(const char* text)
{
    if (text == nullptr) {
        return;
    }
    OsDebuggerOutput(text);
    std::fputs(text, stdout);
    std::fflush(stdout);
}

uint64_t LivePerformanceCounter()
{
    return SDL_GetPerformanceCounter();
}

uint64_t LivePerformanceFrequency()
{
    return SDL_GetPerformanceFrequency();
}

int64_t LiveCalendarTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

void LiveSleepMilliseconds(unsigned milliseconds)
{
    OsSleepMilliseconds(milliseconds);
}

struct PlatformThread {
    SDL_Thread* thread;
    void (*function)(void*);
    void* argument;
};

namespace {

int RunPlatformThread(void* data)
{
    PlatformThread* thread = static_cast<PlatformThread*>(data);
    thread->function(thread->argument);
    return 0;
}

}  // namespace

PlatformThread* PlatformStartThread(const char* name, void (*function)(void*), void* argument)
{
    PlatformThread* thread = new (std::nothrow) PlatformThread{nullptr, function, argument};
    if (thread == nullptr) {
        return nullptr;
    }
    thread->thread = SDL_CreateThread(RunPlatformThread, name, thread);
    if (thread->thread == nullptr) {
        delete thread;
        return nullptr;
    }
    return thread;
}

void PlatformJoinThread(PlatformThread* thread)
{
    if (thread == nullptr) {
        return;
    }
    SDL_WaitThread(thread->thread, nullptr);
    delete thread;
}

int PlatformProcessorCount()
{
    return std::max(1, SDL_GetCPUCount());
}

bool PlatformReadFile(const char* nativePath, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    return OsReadFile(nativePath, maxBytes, bytes) == OsFileWhole;
}

bool ReadDataFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    char nativePath[PlatformPathCapacity];
    if (path == nullptr || !DataFileNativePath(path, nativePath, sizeof nativePath)) {
        bytes->clear();
        return false;
    }
    return PlatformReadFile(nativePath, maxBytes, bytes);
}

bool DataFileIdentity(const char* path, uint64_t* volume, uint64_t* index)
{
    char nativePath[PlatformPathCapacity];
    return path != nullptr && DataFileNativePath(path, nativePath, sizeof nativePath) &&
           PlatformFileIdentity(nativePath, volume, index);
}

void PlatformReturnFreedMemory()
{
    OsReturnFreedMemory();
}

bool PlatformFrameStepDue(PlatformFramePacing* pacing, double nowMilliseconds)
{
    const double step = 1000.0 / 60.0;
    const double tolerance = 2.0;
    double elapsed =
        pacing->lastCallbackMilliseconds < 0.0 ? step : nowMilliseconds - pacing->lastCallbackMilliseconds;
    pacing->lastCallbackMilliseconds = nowMilliseconds;
    pacing->unusedMilliseconds = std::min(pacing->unusedMilliseconds + std::max(elapsed, 0.0), 2.0 * step);
    if (pacing->unusedMilliseconds < step - tolerance) {
        return false;
    }
    // A step taken a little early is paid back by the next callbacks.
    pacing->unusedMilliseconds -= step;
    return true;
}

#ifndef __EMSCRIPTEN__
void PlatformRunLoop(bool (*step)())
{
    while (step()) {
    }
}

bool PlatformPacesFrames()
{
    return false;
}

bool PlatformInBrowser()
{
    return false;
}
#endif
