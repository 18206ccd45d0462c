// The Windows side of the platform layer: files and folders in UTF-8, the named mutex that keeps
// one game running, the timer resolution, sleeping, and the reports of a program without a console
// window of its own.
#ifdef _WIN32

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <sys/stat.h>
#include <vector>
#include <windows.h>

namespace {

HANDLE instanceMutex = nullptr;
UINT timerPeriod = 0;

// UTF-8 to UTF-16; false when it does not fit.
bool Widen(const char* text, wchar_t* out, int outCount)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, out, outCount) > 0;
}

// UTF-16 to UTF-8 with '/' between folders.
bool NarrowPath(const wchar_t* path, char* out, size_t outSize)
{
    int length = WideCharToMultiByte(CP_UTF8, 0, path, -1, out, static_cast<int>(outSize), nullptr, nullptr);
    if (length <= 0) {
        return false;
    }
    for (char* c = out; *c != '\0'; ++c) {
        if (*c == '\\') {
            *c = '/';
        }
    }
    return true;
}

// The game is a GUI program, so it has no console of its own. Started from a console (cmd,
// PowerShell) whose standard handles it did not inherit, it writes its reports to that console;
// handles it was given (a file or a pipe) stay as they are.
struct ParentConsole {
    ParentConsole()
    {
        HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
        if (error != nullptr && error != INVALID_HANDLE_VALUE) {
            return;
        }
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stderr);
            std::freopen("CONOUT$", "w", stdout);
            // The reports are UTF-8, paths with non-ASCII names included.
            SetConsoleOutputCP(CP_UTF8);
        }
    }
};
// Before main, so that every report of the run, whenever it comes, finds the console.
const ParentConsole parentConsole;

}  // namespace

bool OsIsDirectory(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    if (!Widen(path, wide, PlatformPathCapacity)) {
        return false;
    }
    DWORD attributes = GetFileAttributesW(wide);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool OsIsFile(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    if (!Widen(path, wide, PlatformPathCapacity)) {
        return false;
    }
    DWORD attributes = GetFileAttributesW(wide);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool OsExecutableFolder(char* out, size_t outSize)
{
    wchar_t wide[PlatformPathCapacity];
    DWORD length = GetModuleFileNameW(nullptr, wide, PlatformPathCapacity);
    if (length == 0 || length >= PlatformPathCapacity || !NarrowPath(wide, out, outSize)) {
        return false;
    }
    char* slash = std::strrchr(out, '/');
    if (slash == nullptr) {
        return false;
    }
    slash[1] = '\0';
    return true;
}

bool OsCurrentFolder(char* out, size_t outSize)
{
    wchar_t wide[PlatformPathCapacity];
    DWORD length = GetCurrentDirectoryW(PlatformPathCapacity, wide);
    return length > 0 && length < PlatformPathCapacity && NarrowPath(wide, out, outSize);
}

bool OsAcquireSingleInstance(const char* name)
{
    if (instanceMutex != nullptr) {
        return true;
    }
    wchar_t wide[256];
    if (!Widen(name, wide, 256)) {
        return true;
    }
    HANDLE mutex = CreateMutexW(nullptr, TRUE, wide);
    if (mutex == nullptr) {
        return true;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    instanceMutex = mutex;
    return true;
}

void OsReleaseSingleInstance()
{
    if (instanceMutex != nullptr) {
        ReleaseMutex(instanceMutex);
        CloseHandle(instanceMutex);
        instanceMutex = nullptr;
    }
}

void OsRaiseWindow(const char* title)
{
    wchar_t wide[256];
    if (!Widen(title, wide, 256)) {
        return;
    }
    // SDL's own window class: a folder window of the same name is not the game's.
    HWND window = FindWindowW(L"SDL_app", wide);
    if (window == nullptr) {
        return;
    }
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    // The player has just started the second game, so Windows lets it hand the foreground on;
    // without a window manager to raise the foreground window (Wine on a bare X server) it is
    // raised here too.
    SetForegroundWindow(window);
    BringWindowToTop(window);
}

namespace {

// The volume and the file's index on it, which name one file whatever the path.
bool FileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION* info)
{
    wchar_t wide[PlatformPathCapacity];
    if (!Widen(path, wide, PlatformPathCapacity)) {
        return false;
    }
    HANDLE file = CreateFileW(wide, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool got = GetFileInformationByHandle(file, info) != 0;
    CloseHandle(file);
    return got;
}

}  // namespace

bool OsSameFile(const char* a, const char* b)
{
    BY_HANDLE_FILE_INFORMATION infoA;
    BY_HANDLE_FILE_INFORMATION infoB;
    return FileIdentity(a, &infoA) && FileIdentity(b, &infoB) &&
           infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
           infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

bool OsFileIdentity(const char* path, uint64_t* volume, uint64_t* index)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!FileIdentity(path, &info)) {
        return false;
    }
    *volume = info.dwVolumeSerialNumber;
    *index = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    return true;
}

void OsNativeSeparators(char* text)
{
    for (char* c = text; *c != '\0'; ++c) {
        if (*c == '/') {
            *c = '\\';
        }
    }
}

// The C runtime's rename refuses a target that exists, so the settings would be saved only once.
bool OsReplaceFile(const char* from, const char* to)
{
    wchar_t wideFrom[PlatformPathCapacity];
    wchar_t wideTo[PlatformPathCapacity];
    return Widen(from, wideFrom, PlatformPathCapacity) && Widen(to, wideTo, PlatformPathCapacity) &&
           MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A file under the user's own folders is the user's alone already.
FILE* OsCreatePrivateFile(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    FILE* file = Widen(path, wide, PlatformPathCapacity) ? _wfopen(wide, L"wb") : nullptr;
    if (file == nullptr) {
        SetPlatformError("the journal \"%s\" could not be created (%s)", path, std::strerror(errno));
    }
    return file;
}

// Windows has no links planted by other users in the user's own folders, and no FIFOs.
int OsCreateFreshPrivateFile(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    int file = -1;
    if (Widen(path, wide, PlatformPathCapacity)) {
        _wunlink(wide);
        file = _wopen(wide, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    }
    if (file < 0) {
        SetPlatformError("\"%s\" could not be created (%s)", path, std::strerror(errno));
    }
    return file;
}

const char* OsWhyNotPrivateFolder(const char* path)
{
    return OsIsDirectory(path) ? nullptr : "it is not a folder";
}

FILE* OsOpenJournal(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    FILE* file = Widen(path, wide, PlatformPathCapacity) ? _wfopen(wide, L"rb") : nullptr;
    if (file == nullptr) {
        SetPlatformError("%s", std::strerror(errno));
    }
    return file;
}

OsFileRead OsReadFile(const char* nativePath, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    wchar_t wide[PlatformPathCapacity];
    if (nativePath == nullptr || !Widen(nativePath, wide, PlatformPathCapacity)) {
        SetPlatformError("no path");
        return OsFileMissing;
    }
    if (OsIsDirectory(nativePath)) {
        SetPlatformError("it is not a regular file");
        return OsFileUnreadable;
    }
    FILE* file = _wfopen(wide, L"rb");
    if (file == nullptr) {
        const int error = errno;
        SetPlatformError("%s", std::strerror(error));
        return error == ENOENT ? OsFileMissing : OsFileUnreadable;
    }
    // Reading one byte past the bound is enough to refuse a file that is too large, or grew.
    bool read = true;
    size_t got = 0;
    bytes->resize(std::min<size_t>(maxBytes + 1, 1 << 16));
    for (;;) {
        if (got == bytes->size()) {
            if (got > maxBytes) {
                break;
            }
            bytes->resize(std::min(maxBytes + 1, got * 2));
        }
        size_t count = std::fread(bytes->data() + got, 1, bytes->size() - got, file);
        got += count;
        if (count == 0) {
            read = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    OsFileRead result = OsFileWhole;
    if (!read) {
        SetPlatformError("reading it failed");
        result = OsFileUnreadable;
    } else if (got > maxBytes) {
        SetPlatformError("it is larger than %llu bytes", static_cast<unsigned long long>(maxBytes));
        result = OsFileTooLarge;
    }
    bytes->resize(result == OsFileWhole ? got : 0);
    if (result != OsFileWhole) {
        bytes->shrink_to_fit();
    }
    return result;
}

bool OsMakeFolder(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    return Widen(path, wide, PlatformPathCapacity) && (_wmkdir(wide) == 0 || errno == EEXIST);
}

// SDL makes the folder under the user's roaming application data (%APPDATA%).
bool OsSettingsFolder(const char* name, char* out, size_t outSize)
{
    char* pref = SDL_GetPrefPath("", name);
    if (pref == nullptr) {
        return false;
    }
    int written = std::snprintf(out, outSize, "%s", pref);
    SDL_free(pref);
    return written > 0 && static_cast<size_t>(written) < outSize;
}

bool OsWriteFileDurably(const char* path, const char* text, size_t length)
{
    int file = OsCreateFreshPrivateFile(path);
    if (file < 0) {
        return false;
    }
    size_t written = 0;
    while (written < length) {
        int put = _write(file, text + written, static_cast<unsigned>(length - written));
        if (put <= 0) {
            break;
        }
        written += static_cast<size_t>(put);
    }
    bool complete = written == length && _commit(file) == 0;
    return _close(file) == 0 && complete;
}

void OsRemoveFile(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    if (Widen(path, wide, PlatformPathCapacity)) {
        _wunlink(wide);
    }
}

// Reads of a file never wait on Windows, which has no FIFOs under a file's name.
int OsOpenForPolling(const char* path)
{
    wchar_t wide[PlatformPathCapacity];
    return Widen(path, wide, PlatformPathCapacity) ? _wopen(wide, _O_RDONLY) : -1;
}

long OsReadAvailable(int file, char* out, size_t size)
{
    int got = _read(file, out, static_cast<unsigned>(size));
    return got > 0 ? got : 0;
}

void OsSleepMilliseconds(unsigned milliseconds)
{
    Sleep(milliseconds);
}

void OsRaiseTimerResolution()
{
    TIMECAPS caps;
    if (timerPeriod == 0 && timeGetDevCaps(&caps, sizeof(caps)) == MMSYSERR_NOERROR &&
        timeBeginPeriod(caps.wPeriodMin) == TIMERR_NOERROR) {
        timerPeriod = caps.wPeriodMin;
    }
}

void OsRestoreTimerResolution()
{
    if (timerPeriod != 0) {
        timeEndPeriod(timerPeriod);
        timerPeriod = 0;
    }
}

// Windows sends no hang-up: a closed console ends its programs with a close event SDL handles.
void OsTreatHangUpAsTerm() {}
void OsIgnoreFileSizeLimit() {}

// Windows sets no DISPLAY: a game started from Explorer has its desktop to show a box on.
bool OsDialogsCanShow()
{
    return true;
}

void OsShowReport(const char* title, const char* text)
{
    if (PlatformGetVariable("NO_DIALOGS") != nullptr) {
        return;
    }
    static wchar_t wideTitle[256], wideText[4 * PlatformPathCapacity + 128];
    if (Widen(title, wideTitle, 256) && Widen(text, wideText, sizeof(wideText) / sizeof(wideText[0]))) {
        MessageBoxW(nullptr, wideText, wideTitle, MB_OK | MB_ICONWARNING);
    }
}

void OsDebuggerOutput(const char* text)
{
    OutputDebugStringA(text);
}

// The C runtime's heap gives its free blocks back to the system when asked.
void OsReturnFreedMemory()
{
    _heapmin();
}

// The Windows heap takes large blocks from the system by themselves and gives them back when
// freed.
void OsMapLargeBlocks() {}

// NTFS keeps what was written.
void OsSettingsWritten() {}

#endif
