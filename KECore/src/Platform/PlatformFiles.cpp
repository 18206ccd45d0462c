// Reading the data files: whole, bounded, and only from regular files.

#include "Platform.h"
#include "PlatformLive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PlatformReadFile(const char* nativePath, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    if (nativePath == nullptr) {
        SetPlatformError("no path");
        return false;
    }
    // Without O_NONBLOCK, a FIFO at the path would hold the open until a writer came.
    int file = open(nativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        SetPlatformError("%s", std::strerror(errno));
        return false;
    }
    // The size is known before anything is read, so a device that never ends (/dev/zero), a FIFO
    // or a folder is refused at once, and so is a file too large for the caller.
    struct stat info;
    bool read = false;
    if (fstat(file, &info) != 0) {
        SetPlatformError("%s", std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        SetPlatformError("it is not a regular file");
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        SetPlatformError("it is larger than %zu bytes", maxBytes);
    } else {
        // One byte more than the bound is asked for, to see a file that grew after fstat.
        bytes->resize(static_cast<size_t>(info.st_size) + 1);
        size_t got = 0;
        while (got < bytes->size()) {
            ssize_t n = ::read(file, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                read = n == 0;
                if (n < 0) {
                    SetPlatformError("%s", std::strerror(errno));
                }
                break;
            }
            got += static_cast<size_t>(n);
            if (got == bytes->size() && got <= maxBytes) {
                bytes->resize(std::min(got * 2, maxBytes + 1));
            }
        }
        bytes->resize(got);
        if (got > maxBytes) {
            SetPlatformError("it is larger than %zu bytes", maxBytes);
            read = false;
        }
    }
    close(file);
    if (!read) {
        bytes->clear();
    }
    return read;
}
