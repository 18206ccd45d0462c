// The user's settings folder and the live reading and atomic writing of the files in it.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

void (*platformSettingsBeforeRename)() = nullptr;

namespace {

bool Format(char* out, size_t outSize, const char* format, const char* a, const char* b)
{
    int written = std::snprintf(out, outSize, format, a, b);
    return written > 0 && static_cast<size_t>(written) < outSize;
}

}  // namespace

bool SettingsFilePath(const char* fileName, char* out, size_t outSize)
{
    if (fileName == nullptr || fileName[0] == '\0' || std::strchr(fileName, '/') != nullptr) {
        return false;
    }
    char folder[PlatformPathCapacity];
    return OsSettingsFolder(PlatformSettingsFolderName(), folder, sizeof(folder)) &&
           Format(out, outSize, "%s%s", folder, fileName);
}

SettingsFileResult LiveReadSettings(const char* fileName, char* text, size_t capacity, size_t* length)
{
    *length = 0;
    char path[PlatformPathCapacity];
    if (!SettingsFilePath(fileName, path, sizeof(path))) {
        return SettingsFileMissing;
    }
    std::vector<uint8_t> bytes;
    switch (OsReadFile(path, capacity, &bytes)) {
    case OsFileWhole:
        break;
    case OsFileMissing:
        return SettingsFileMissing;
    case OsFileTooLarge:
        return SettingsFileTooLarge;
    case OsFileUnreadable:
        return SettingsFileUnreadable;
    }
    if (!bytes.empty()) {
        std::memcpy(text, bytes.data(), bytes.size());
    }
    *length = bytes.size();
    return SettingsFileRead;
}

bool LiveWriteSettings(const char* fileName, const char* text, size_t length)
{
    char path[PlatformPathCapacity];
    char temporary[PlatformPathCapacity];
    if (!SettingsFilePath(fileName, path, sizeof(path)) ||
        !Format(temporary, sizeof(temporary), "%s%s", path, ".new")) {
        SetPlatformError("there is no settings folder");
        return false;
    }
    // The folder may be a link planted in place of the user's own.
    char folder[PlatformPathCapacity];
    OsSettingsFolder(PlatformSettingsFolderName(), folder, sizeof(folder));
    if (const char* unfit = OsWhyNotPrivateFolder(folder)) {
        SetPlatformError("the settings folder \"%s\" is not used (%s)", folder, unfit);
        return false;
    }
    // A link or a FIFO planted under the temporary name is refused, not written through or waited
    // on; a temporary file of the user's that a crash left behind is replaced. The new text reaches
    // the disk before it takes the old file's name, so that a crash leaves either the old file or
    // the new one, never a part of either.
    bool complete = OsWriteFileDurably(temporary, text, length);
    if (complete && platformSettingsBeforeRename != nullptr) {
        platformSettingsBeforeRename();
    }
    if (!complete || !OsReplaceFile(temporary, path)) {
        SetPlatformError("\"%s\" could not be written (%s)", path, std::strerror(errno));
        OsRemoveFile(temporary);
        return false;
    }
    OsSettingsWritten();
    return true;
}
