#pragma once
// The few POSIX calls the tests use, over the Windows C runtime, so that the same tests build for
// Windows. Included first in every test source of a Windows build.
#ifdef _WIN32

#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <io.h>
#include <process.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

inline int setenv(const char* name, const char* value, int overwrite)
{
    if (!overwrite && std::getenv(name) != nullptr) {
        return 0;
    }
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name)
{
    return _putenv_s(name, "");
}

inline int mkdir(const char* path, int)
{
    return _mkdir(path);
}

// The template's trailing XXXXXX made unique and the folder made. Wine reuses process ids soon,
// so the name also takes the clock and a count of this process's own attempts.
inline char* mkdtemp(char* pattern)
{
    static unsigned attempts = 0;
    const size_t length = std::strlen(pattern);
    if (length < 6) {
        return nullptr;
    }
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 1000; ++tries) {
        unsigned long long value = (static_cast<unsigned long long>(_getpid()) << 32) ^
                                   GetTickCount64() * 7919u ^ (++attempts * 104729u);
        for (size_t i = length - 6; i < length; ++i) {
            pattern[i] = letters[value % 36];
            value /= 36;
        }
        if (_mkdir(pattern) == 0) {
            return pattern;
        }
    }
    return nullptr;
}

#endif
