#include "KESystem.h"

#include "KEDebugUI.h"
#include "KEFrameClock.h"
#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <cstdio>

namespace {

// The window's top-left corner on the screen.
constexpr int WindowX = 100;
constexpr int WindowY = 100;

}  // namespace

void SetGameIdentity(const GameIdentity& identity)
{
    PlatformSetIdentity(identity.variablePrefix, identity.dataFolder, identity.installedDataParent,
                        identity.buildTree, identity.sourceTree, identity.settingsFolder);
    PlatformSetDataFolderMarks(identity.dataFolderMarks);
}

bool SettingsFilePath(const char* fileName, char* out, size_t outSize)
{
    return PlatformSettingsPath(fileName, out, outSize);
}

SettingsFileResult ReadSettingsFile(const char* fileName, char* text, size_t capacity, size_t* length)
{
    switch (PlatformReadSettings(fileName, text, capacity, length)) {
    case PlatformSettingsRead:
        return SettingsFileRead;
    case PlatformSettingsMissing:
        return SettingsFileMissing;
    case PlatformSettingsTooLarge:
        return SettingsFileTooLarge;
    case PlatformSettingsUnreadable:
        break;
    }
    return SettingsFileUnreadable;
}

bool WriteSettingsFile(const char* fileName, const char* text, size_t length)
{
    return PlatformWriteSettings(fileName, text, length);
}

bool SystemInit(const char* title, int width, int height)
{
    if (title != nullptr) {
        windowTitle = title;
    }
    clientWidth = width;
    clientHeight = height;

    if (!PlatformInit()) {
        ReportStartupFailure("the platform layer did not start", PlatformLastError());
        return false;
    }
    ClearInput();
    ResetGamepads();
    if (!PlatformCreateWindow(windowTitle, WindowX, WindowY, width, height)) {
        ReportStartupFailure("the window could not be created", nullptr);
        return false;
    }
    windowOpen = true;
    if (!GraphicsInit()) {
        ReportStartupFailure("no OpenGL 3.3 context could be made for the window", nullptr);
        return false;
    }
    DebugUIInit();
    ResetFrameClock();
    // Sleeps on Linux are fine-grained already: there is no timer resolution to raise.
    return true;
}

void SystemExit()
{
    DebugUIShutdown();
    GraphicsShutdown();
    ResetGamepads();
    PlatformShutdown();
}

void ReportAlreadyRunning(const char* title)
{
    std::fprintf(stderr, "%s is already running\n", title);
    std::fflush(stderr);
    PlatformRaiseWindow(title);
}

void ReportStartupFailure(const char* what, const char* why)
{
    if (why != nullptr && why[0] != '\0') {
        std::fprintf(stderr, "%s could not start: %s (%s)\n", windowTitle, what, why);
    } else {
        std::fprintf(stderr, "%s could not start: %s\n", windowTitle, what);
    }
}

bool ReadDataFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes)
{
    char nativePath[4096];
    if (path == nullptr || !PlatformNativePath(path, nativePath, sizeof nativePath)) {
        bytes->clear();
        return false;
    }
    return PlatformReadFile(nativePath, maxBytes, bytes);
}

bool DataFileNativePath(const char* path, char* out, size_t outSize)
{
    return PlatformNativePath(path, out, outSize);
}

bool DataFileIdentity(const char* path, uint64_t* volume, uint64_t* index)
{
    char nativePath[4096];
    return path != nullptr && PlatformNativePath(path, nativePath, sizeof nativePath) &&
           PlatformFileIdentity(nativePath, volume, index);
}

bool DataFolderMissing()
{
    return PlatformDataFolderMissing();
}

bool AcquireSingleInstance(const char* name)
{
    return PlatformAcquireSingleInstance(name);
}

void ReleaseSingleInstance()
{
    PlatformReleaseSingleInstance();
}

bool StartAudio(const char* driver)
{
    return PlatformStartAudio(driver);
}

void StopAudio()
{
    PlatformStopAudio();
}

const char* SystemLastError()
{
    return PlatformLastError();
}

bool SystemInBrowser()
{
    return PlatformInBrowser();
}

const char* ReplayedJournal()
{
    return PlatformReplayedJournal();
}

bool ReplayFellShort()
{
    return PlatformReplayFellShort();
}

bool RecordingFailed()
{
    return PlatformRecordingFailed();
}
