#include "KESystem.h"

#include "Platform/Platform.h"

void SetGameIdentity(const GameIdentity& identity)
{
    PlatformSetIdentity(identity.variablePrefix, identity.dataFolder, identity.installedDataParent,
                        identity.buildTree, identity.sourceTree);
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

bool ReplayFellShort()
{
    return PlatformReplayFellShort();
}

bool RecordingFailed()
{
    return PlatformRecordingFailed();
}
