// The user's settings folder and the live reading and atomic writing of the files in it.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void (*platformSettingsBeforeRename)() = nullptr;

namespace {

bool Format(char* out, size_t outSize, const char* format, const char* a, const char* b)
{
    int written = std::snprintf(out, outSize, format, a, b);
    return written > 0 && static_cast<size_t>(written) < outSize;
}

#ifndef _WIN32
bool MakeFolder(const char* path)
{
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}
#endif

// The settings folder, with a trailing separator, created when missing.
bool SettingsFolder(char* out, size_t outSize)
{
#ifdef _WIN32
    char* pref = SDL_GetPrefPath("", PlatformSettingsFolderName());
    if (pref == nullptr) {
        return false;
    }
    bool fits = Format(out, outSize, "%s%s", pref, "");
    SDL_free(pref);
    return fits;
#else
    const char* config = std::getenv("XDG_CONFIG_HOME");
    char base[PATH_MAX];
    if (config != nullptr && config[0] == '/') {
        if (!Format(base, sizeof(base), "%s%s", config, "")) {
            return false;
        }
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/' || !Format(base, sizeof(base), "%s%s", home, "/.config")) {
            return false;
        }
    }
    // The base may not exist yet on a fresh account; the folder above it is the user's home.
    MakeFolder(base);
    if (!Format(out, outSize, "%s/%s/", base, PlatformSettingsFolderName())) {
        return false;
    }
    // A folder that cannot be made shows when a file in it is written.
    MakeFolder(out);
    return true;
#endif
}

}  // namespace

bool PlatformSettingsPath(const char* fileName, char* out, size_t outSize)
{
    if (fileName == nullptr || fileName[0] == '\0' || std::strchr(fileName, '/') != nullptr) {
        return false;
    }
    char folder[PATH_MAX];
    return SettingsFolder(folder, sizeof(folder)) && Format(out, outSize, "%s%s", folder, fileName);
}

PlatformSettingsResult LiveReadSettings(const char* fileName, char* text, size_t capacity, size_t* length)
{
    *length = 0;
    char path[PATH_MAX];
    if (!PlatformSettingsPath(fileName, path, sizeof(path))) {
        return PlatformSettingsMissing;
    }
    int file = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return errno == ENOENT || errno == ENOTDIR ? PlatformSettingsMissing : PlatformSettingsUnreadable;
    }
    PlatformSettingsResult result = PlatformSettingsRead;
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = PlatformSettingsUnreadable;
    } else if (static_cast<unsigned long long>(info.st_size) > capacity) {
        result = PlatformSettingsTooLarge;
    } else {
        // Bounded by the capacity whatever the file does while it is read.
        while (*length < capacity) {
            ssize_t got = read(file, text + *length, capacity - *length);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                result = PlatformSettingsUnreadable;
                *length = 0;
                break;
            }
            if (got == 0) {
                break;
            }
            *length += static_cast<size_t>(got);
        }
    }
    close(file);
    return result;
}

bool LiveWriteSettings(const char* fileName, const char* text, size_t length)
{
    char path[PATH_MAX];
    char temporary[PATH_MAX];
    if (!PlatformSettingsPath(fileName, path, sizeof(path)) ||
        !Format(temporary, sizeof(temporary), "%s%s", path, ".new")) {
        SetPlatformError("there is no settings folder");
        return false;
    }
    // The folder may be a link planted in place of the user's own.
    char folder[PATH_MAX];
    SettingsFolder(folder, sizeof(folder));
    if (const char* unfit = OsWhyNotPrivateFolder(folder)) {
        SetPlatformError("the settings folder \"%s\" is not used (%s)", folder, unfit);
        return false;
    }
    // A link or a FIFO planted under the temporary name is refused, not written through or waited
    // on; a temporary file of the user's that a crash left behind is replaced.
    int file = OsCreateFreshPrivateFile(temporary);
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
    // The new text reaches the disk before it takes the old file's name, so that a crash leaves
    // either the old file or the new one, never a part of either.
    bool complete = written == length && fsync(file) == 0;
    complete = close(file) == 0 && complete;
    if (complete && platformSettingsBeforeRename != nullptr) {
        platformSettingsBeforeRename();
    }
    if (!complete || !OsReplaceFile(temporary, path)) {
        SetPlatformError("\"%s\" could not be written (%s)", path, std::strerror(errno));
        unlink(temporary);
        return false;
    }
    OsSettingsWritten();
    return true;
}
