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

// The template's trailing XXXXXX made unique and the folder made.
inline char* mkdtemp(char* pattern)
{
    size_t length = std::strlen(pattern);
    if (length < 6) {
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string unique = std::to_string(_getpid() * 100 + attempt);
        unique = std::string(6 - std::min<size_t>(6, unique.size()), '0') + unique.substr(unique.size() > 6 ? unique.size() - 6 : 0);
        std::memcpy(pattern + length - 6, unique.data(), 6);
        if (_mkdir(pattern) == 0) {
            return pattern;
        }
    }
    return nullptr;
}

#endif
