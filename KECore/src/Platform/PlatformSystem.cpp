// Process-wide services: the game's identity, errors, the single-instance lock, data paths and
// files, the audio subsystem, debug output, the clock, the calendar, sleeping and worker threads.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char lastError[512] = "";
int instanceLockFile = -1;

struct Identity {
    const char* variablePrefix = "KILN_";
    const char* dataFolder = "data";
    const char* installedDataParent = nullptr;
    const char* buildTree = nullptr;
    const char* sourceTree = nullptr;
    const char* settingsFolder = "kiln";
};
Identity identity;

bool IsDirectory(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Two names of one folder, or the same name of a folder that does not exist.
bool SameFolder(const char* a, const char* b)
{
    struct stat infoA;
    struct stat infoB;
    if (stat(a, &infoA) == 0 && stat(b, &infoB) == 0) {
        return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    }
    return std::strcmp(a, b) == 0;
}

// The folder for the lock file: the user's runtime folder when it is usable, else the temp folder
// (where the file name carries the user id instead).
bool InstanceLockPath(const char* name, char* out, size_t outSize)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    int written;
    if (runtime != nullptr && runtime[0] == '/' && IsDirectory(runtime)) {
        written = std::snprintf(out, outSize, "%s/%s.lock", runtime, name);
    } else {
        const char* temp = std::getenv("TMPDIR");
        if (temp == nullptr || temp[0] != '/' || !IsDirectory(temp)) {
            temp = "/tmp";
        }
        written = std::snprintf(out, outSize, "%s/%s-%u.lock", temp, name, static_cast<unsigned>(getuid()));
    }
    return written > 0 && static_cast<size_t>(written) < outSize;
}

// The folder of the running program, with a trailing slash.
bool ExecutableFolder(char* out, size_t outSize)
{
    ssize_t length = readlink("/proc/self/exe", out, outSize - 1);
    if (length <= 0) {
        return false;
    }
    out[length] = '\0';
    char* slash = std::strrchr(out, '/');
    if (slash == nullptr) {
        return false;
    }
    slash[1] = '\0';
    return true;
}

// a followed by b in out; false when out is too small.
bool Join(char* out, size_t outSize, const char* a, const char* b)
{
    int written = std::snprintf(out, outSize, "%s%s", a, b);
    return written >= 0 && static_cast<size_t>(written) < outSize;
}

bool HoldsDataFolder(const char* folder)
{
    char data[PATH_MAX];
    return Join(data, sizeof(data), folder, identity.dataFolder) && IsDirectory(data);
}

// Finds the folder that holds data/, in this order: the working directory (out is then empty), the
// program's folder, the installed data folder relative to the program, and for a program inside
// the build tree the source tree it was built from. out ends in a slash. When none has a data
// folder, standard error hears once which folders were looked in.
bool FindDataRoot(char* out, size_t outSize)
{
    out[0] = '\0';
    if (IsDirectory(identity.dataFolder)) {
        return true;
    }
    char exe[PATH_MAX];
    char candidates[3][PATH_MAX];
    int count = 0;
    if (ExecutableFolder(exe, sizeof(exe))) {
        char build[PATH_MAX];
        bool inBuildTree = identity.buildTree != nullptr && identity.sourceTree != nullptr &&
                           Join(build, sizeof(build), identity.buildTree, "/") &&
                           std::strncmp(exe, build, std::strlen(build)) == 0;
        count += Join(candidates[count], PATH_MAX, exe, "");
        if (identity.installedDataParent != nullptr) {
            char parent[PATH_MAX];
            count += Join(parent, sizeof(parent), identity.installedDataParent, "/") &&
                     Join(candidates[count], PATH_MAX, exe, parent);
        }
        count += inBuildTree && Join(candidates[count], PATH_MAX, identity.sourceTree, "/");
    }
    for (int i = 0; i < count; ++i) {
        if (HoldsDataFolder(candidates[i])) {
            if (Join(out, outSize, candidates[i], "")) {
                return true;
            }
            out[0] = '\0';
            return false;
        }
    }
    static bool reported = false;
    if (!reported) {
        reported = true;
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd)) == nullptr) {
            std::snprintf(cwd, sizeof(cwd), ".");
        }
        std::fprintf(stderr, "No data folder found; looked in %s/%s", cwd, identity.dataFolder);
        // A folder reached by two names (the program's folder is the working folder) is named once.
        for (int i = 0; i < count; ++i) {
            bool named = SameFolder(candidates[i], cwd);
            for (int j = 0; j < i; ++j) {
                named = named || SameFolder(candidates[i], candidates[j]);
            }
            if (!named) {
                std::fprintf(stderr, ", %s%s", candidates[i], identity.dataFolder);
            }
        }
        std::fprintf(stderr, ". The game runs without its images and sounds.\n");
    }
    return false;
}

// The lock could not be used, and the run goes on without it: the user hears why a second start
// is not stopped.
void UnguardedStart(const char* lock, const char* why)
{
    std::fprintf(
        stderr,
        "The single-instance lock \"%s\" could not be used (%s); a second start will not be stopped.\n", lock,
        why);
}

}  // namespace

const char* WhyNotOpened(const char* path, int error)
{
    struct stat info;
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
        return "it is a symbolic link";
    }
    if (lstat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    return std::strerror(error);
}

void SetPlatformError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(lastError, sizeof(lastError), format, args);
    va_end(args);
}

const char* PlatformLastError()
{
    return lastError;
}

void PlatformSetIdentity(const char* variablePrefix, const char* dataFolder, const char* installedDataParent,
                         const char* buildTree, const char* sourceTree, const char* settingsFolder)
{
    identity = Identity{};
    if (variablePrefix != nullptr) {
        identity.variablePrefix = variablePrefix;
    }
    if (dataFolder != nullptr && dataFolder[0] != '\0') {
        identity.dataFolder = dataFolder;
    }
    identity.installedDataParent = installedDataParent;
    identity.buildTree = buildTree;
    identity.sourceTree = sourceTree;
    if (settingsFolder != nullptr && settingsFolder[0] != '\0' &&
        std::strchr(settingsFolder, '/') == nullptr) {
        identity.settingsFolder = settingsFolder;
    }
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

bool PlatformAcquireSingleInstance(const char* name)
{
    if (instanceLockFile >= 0) {
        return true;
    }
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr) {
        return false;
    }
    // Only a lock that another process holds stops the start. A lock file that cannot be made or
    // used (no writable folder, a file of another user, a link planted under the name) leaves the
    // run unguarded, and one line says so, instead of refusing to start.
    char path[PATH_MAX];
    if (!InstanceLockPath(name, path, sizeof(path))) {
        UnguardedStart(name, "its path is too long");
        return true;
    }
    // O_NOFOLLOW: a link planted under the lock's name is refused rather than followed.
    int file = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        UnguardedStart(path, WhyNotOpened(path, errno));
        return true;
    }
    struct stat info;
    const char* unusable = nullptr;
    if (fstat(file, &info) != 0) {
        unusable = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        unusable = "it is not a regular file";
    } else if (info.st_uid != getuid()) {
        unusable = "it belongs to another user";
    } else if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            close(file);
            return false;
        }
        unusable = std::strerror(errno);
    }
    if (unusable != nullptr) {
        UnguardedStart(path, unusable);
        close(file);
        return true;
    }
    instanceLockFile = file;
    return true;
}

void PlatformReleaseSingleInstance()
{
    if (instanceLockFile >= 0) {
        close(instanceLockFile);
        instanceLockFile = -1;
    }
}

bool PlatformNativePath(const char* gamePath, char* out, size_t outSize)
{
    if (gamePath == nullptr || out == nullptr || outSize == 0) {
        return false;
    }
    if (gamePath[0] == '.' && (gamePath[1] == '\\' || gamePath[1] == '/')) {
        gamePath += 2;
    }
    size_t length = std::strlen(gamePath);

    char prefix[PATH_MAX] = "";
    if (gamePath[0] != '/' && gamePath[0] != '\\' && !FindDataRoot(prefix, sizeof(prefix))) {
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

bool PlatformReadFile(const char* nativePath, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    if (nativePath == nullptr) {
        SetPlatformError("no path");
        return false;
    }
    // Not blocking: a FIFO under the name would otherwise hold the open until a writer came.
    int file = open(nativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        SetPlatformError("%s", std::strerror(errno));
        return false;
    }
    // Checked before anything is read, so that a device that never ends (/dev/zero) is refused too.
    struct stat info;
    bool read = false;
    if (fstat(file, &info) != 0) {
        SetPlatformError("%s", std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        SetPlatformError("it is not a regular file");
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        SetPlatformError("it is larger than %zu bytes", maxBytes);
    } else {
        read = true;
    }
    size_t got = 0;
    if (read) {
        // The file may grow while it is read: reading one byte past the bound is enough to refuse it.
        bytes->resize(static_cast<size_t>(info.st_size) + 1);
        for (;;) {
            if (got == bytes->size()) {
                if (got > maxBytes) {
                    break;
                }
                bytes->resize(std::min(maxBytes + 1, got * 2));
            }
            ssize_t count = ::read(file, bytes->data() + got, bytes->size() - got);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                read = count == 0;
                if (count < 0) {
                    SetPlatformError("%s", std::strerror(errno));
                }
                break;
            }
            got += static_cast<size_t>(count);
        }
        if (got > maxBytes) {
            SetPlatformError("it is larger than %zu bytes", maxBytes);
            read = false;
        }
        bytes->resize(got);
    }
    close(file);
    if (!read) {
        bytes->clear();
        bytes->shrink_to_fit();
    }
    return read;
}

bool PlatformStartAudio(const char* driver)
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

void PlatformStopAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void PlatformDebugOutput(const char* text)
{
    if (text == nullptr) {
        return;
    }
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
    struct timespec rest;
    rest.tv_sec = milliseconds / 1000;
    rest.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal cuts the sleep short; the remainder is slept out.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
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
