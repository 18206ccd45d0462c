// The POSIX side of the platform layer: files and folders, the single-instance lock file, sleeping.
#ifndef _WIN32

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int instanceLockFile = -1;

// A hang-up (the terminal the game was started from has closed) ends the game as SIGTERM does:
// SDL turns SIGTERM into a close request, so the session ends normally and a journal being
// recorded gets its end.
void ForwardHangUp(int)
{
    raise(SIGTERM);
}

// The folder for the lock file: the user's runtime folder when it is usable, else the temp folder
// (where the file name carries the user id instead).
bool InstanceLockPath(const char* name, char* out, size_t outSize)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    int written;
    if (runtime != nullptr && runtime[0] == '/' && OsIsDirectory(runtime)) {
        written = std::snprintf(out, outSize, "%s/%s.lock", runtime, name);
    } else {
        const char* temp = std::getenv("TMPDIR");
        if (temp == nullptr || temp[0] != '/' || !OsIsDirectory(temp)) {
            temp = "/tmp";
        }
        written = std::snprintf(out, outSize, "%s/%s-%u.lock", temp, name, static_cast<unsigned>(getuid()));
    }
    return written > 0 && static_cast<size_t>(written) < outSize;
}

// A journal holds every key the user pressed. A shared folder may hold a link planted under its
// name, or a file of another user's that the user can write to: neither is written through. The
// file is truncated only once it is known to be the user's own, and then only its owner may read it.
// O_NONBLOCK keeps a FIFO planted there from holding the open until a reader comes.
int OpenPrivateFile(const char* path)
{
    int file = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info;
    const char* refusal = nullptr;
    if (file < 0) {
        refusal = WhyNotOpened(path, errno);
    } else if (fstat(file, &info) != 0) {
        refusal = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        refusal = "it is not a regular file";
    } else if (info.st_uid != geteuid()) {
        refusal = "it belongs to another user";
    } else if (((info.st_mode & 07777) != 0600 && fchmod(file, 0600) != 0) || ftruncate(file, 0) != 0) {
        refusal = std::strerror(errno);
    }
    if (refusal != nullptr) {
        SetPlatformError("the journal \"%s\" could not be created (%s)", path, refusal);
        if (file >= 0) {
            ::close(file);
        }
        return -1;
    }
    return file;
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

bool OsIsDirectory(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool OsIsFile(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool OsExecutableFolder(char* out, size_t outSize)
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

bool OsCurrentFolder(char* out, size_t outSize)
{
    return getcwd(out, outSize) != nullptr;
}

bool OsAcquireSingleInstance(const char* name)
{
    if (instanceLockFile >= 0) {
        return true;
    }
    // Only a lock that another process holds stops the start. A lock file that cannot be made or
    // used (no writable folder, a file of another user, a link planted under the name) leaves the
    // run unguarded, and one line says so, instead of refusing to start.
    char path[PlatformPathCapacity];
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

void OsReleaseSingleInstance()
{
    if (instanceLockFile >= 0) {
        close(instanceLockFile);
        instanceLockFile = -1;
    }
}

// The window manager decides which window comes to the front; a second start only says why it ends.
void OsRaiseWindow(const char*) {}

bool OsSameFile(const char* a, const char* b)
{
    struct stat infoA;
    struct stat infoB;
    return stat(a, &infoA) == 0 && stat(b, &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

bool OsFileIdentity(const char* path, uint64_t* volume, uint64_t* index)
{
    struct stat info;
    if (stat(path, &info) != 0) {
        return false;
    }
    *volume = static_cast<uint64_t>(info.st_dev);
    *index = static_cast<uint64_t>(info.st_ino);
    return true;
}

void OsNativeSeparators(char*) {}

bool OsReplaceFile(const char* from, const char* to)
{
    return rename(from, to) == 0;
}

FILE* OsCreatePrivateFile(const char* path)
{
    int file = OpenPrivateFile(path);
    if (file < 0) {
        return nullptr;
    }
    FILE* stream = fdopen(file, "wb");
    if (stream == nullptr) {
        SetPlatformError("the journal \"%s\" could not be created (%s)", path, std::strerror(errno));
        close(file);
    }
    return stream;
}

int OsCreateFreshPrivateFile(const char* path)
{
    struct stat info;
    if (lstat(path, &info) == 0) {
        const char* refusal = nullptr;
        if (S_ISLNK(info.st_mode)) {
            refusal = "it is a symbolic link";
        } else if (!S_ISREG(info.st_mode)) {
            refusal = "it is not a regular file";
        } else if (info.st_uid != geteuid()) {
            refusal = "it belongs to another user";
        } else if (unlink(path) != 0 && errno != ENOENT) {
            refusal = std::strerror(errno);
        }
        if (refusal != nullptr) {
            SetPlatformError("\"%s\" is in the way (%s)", path, refusal);
            return -1;
        }
    }
    // O_EXCL: whatever appears under the name between the removal and this open is refused, not
    // written through.
    int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file < 0) {
        SetPlatformError("\"%s\" could not be created (%s)", path, WhyNotOpened(path, errno));
    }
    return file;
}

const char* OsWhyNotPrivateFolder(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return "it is not a folder";
    }
    if (info.st_uid != geteuid()) {
        return "it belongs to another user";
    }
    return nullptr;
}

FILE* OsOpenJournal(const char* path)
{
    int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    const char* refusal = nullptr;
    if (file < 0) {
        refusal = std::strerror(errno);
    } else if (fstat(file, &info) != 0) {
        refusal = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        refusal = "it is not a regular file";
    }
    FILE* stream = refusal == nullptr ? fdopen(file, "rb") : nullptr;
    if (refusal == nullptr && stream == nullptr) {
        refusal = std::strerror(errno);
    }
    if (stream == nullptr) {
        SetPlatformError("%s", refusal);
        if (file >= 0) {
            ::close(file);
        }
    }
    return stream;
}

OsFileRead OsReadFile(const char* nativePath, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    if (nativePath == nullptr) {
        SetPlatformError("no path");
        return OsFileMissing;
    }
    // Not blocking: a FIFO under the name would otherwise hold the open until a writer came.
    int file = open(nativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        SetPlatformError("%s", std::strerror(error));
        return error == ENOENT || error == ENOTDIR ? OsFileMissing : OsFileUnreadable;
    }
    // Checked before anything is read, so that a device that never ends (/dev/zero) is refused too.
    struct stat info;
    bool read = false;
    OsFileRead result = OsFileUnreadable;
    if (fstat(file, &info) != 0) {
        SetPlatformError("%s", std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        SetPlatformError("it is not a regular file");
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        SetPlatformError("it is larger than %zu bytes", maxBytes);
        result = OsFileTooLarge;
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
            result = OsFileTooLarge;
        }
        bytes->resize(got);
    }
    close(file);
    if (!read) {
        bytes->clear();
        bytes->shrink_to_fit();
        return result;
    }
    return OsFileWhole;
}

bool OsMakeFolder(const char* path)
{
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

bool OsSettingsFolder(const char* name, char* out, size_t outSize)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    char base[PlatformPathCapacity];
    int written;
    if (config != nullptr && config[0] == '/') {
        written = std::snprintf(base, sizeof(base), "%s", config);
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') {
            return false;
        }
        written = std::snprintf(base, sizeof(base), "%s/.config", home);
    }
    if (written <= 0 || static_cast<size_t>(written) >= sizeof(base)) {
        return false;
    }
    // The base may not exist yet on a fresh account; the folder above it is the user's home.
    OsMakeFolder(base);
    written = std::snprintf(out, outSize, "%s/%s/", base, name);
    if (written <= 0 || static_cast<size_t>(written) >= outSize) {
        return false;
    }
    // A folder that cannot be made shows when a file in it is written.
    OsMakeFolder(out);
    return true;
}

bool OsWriteFileDurably(const char* path, const char* text, size_t length)
{
    int file = OsCreateFreshPrivateFile(path);
    if (file < 0) {
        return false;
    }
    size_t written = 0;
    while (written < length) {
        ssize_t put = write(file, text + written, length - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        written += static_cast<size_t>(put);
    }
    bool complete = written == length && fsync(file) == 0;
    return close(file) == 0 && complete;
}

void OsRemoveFile(const char* path)
{
    unlink(path);
}

int OsOpenForPolling(const char* path)
{
    return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

long OsReadAvailable(int file, char* out, size_t size)
{
    ssize_t got = read(file, out, size);
    return got > 0 ? static_cast<long>(got) : 0;
}

void OsSleepMilliseconds(unsigned milliseconds)
{
    struct timespec rest;
    rest.tv_sec = milliseconds / 1000;
    rest.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal cuts the sleep short; the remainder is slept out.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

void OsTreatHangUpAsTerm()
{
    struct sigaction current;
    // A hang-up that whoever started the game ignores (nohup) stays ignored.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
        return;
    }
    struct sigaction forward = {};
    forward.sa_handler = ForwardHangUp;
    sigemptyset(&forward.sa_mask);
    sigaction(SIGHUP, &forward, nullptr);
}

void OsIgnoreFileSizeLimit()
{
    signal(SIGXFSZ, SIG_IGN);
}

// Linux sleeps to the microsecond already.
void OsRaiseTimerResolution() {}
void OsRestoreTimerResolution() {}

bool OsDialogsCanShow()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// Standard error is where a Linux player looks.
void OsShowReport(const char*, const char*) {}

#ifndef __EMSCRIPTEN__
// Linux's file systems keep what was written.
void OsSettingsWritten() {}
#endif

// A Linux debugger reads standard output.
void OsDebuggerOutput(const char*) {}

#ifdef __EMSCRIPTEN__
// A page's memory only grows: nothing freed can be given back to the browser.
void OsReturnFreedMemory() {}
void OsMapLargeBlocks() {}
#else
// glibc keeps freed blocks in its heap, large ones too once it has raised its mapping threshold,
// and returns them only when asked.
void OsReturnFreedMemory()
{
    malloc_trim(0);
}

// glibc maps a large block of its own and unmaps it when freed, but only below a threshold that
// it raises after each such free, up to 32 MB: from then on images' pixels (megabytes each) stay
// in its heaps, the decoding threads' among them, once freed. A fixed threshold keeps them
// mapped, so that freeing them gives the memory back at once.
void OsMapLargeBlocks()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}
#endif

#endif
