// The recording: every reading handed to the engine, whatever its source, written into a journal
// file as it is taken.

#include "PlatformInternal.h"
#include "PlatformJournal.h"
#include "PlatformJournalFormat.h"
#include "PlatformLive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FILE* recording = nullptr;
char recordingPath[512] = "";
bool recordingFailed = false;
int recordingFirstPump = 0;
uint32_t recordingCheck = CheckStart;

// A write, flush or close of the recording failed: the journal on disk ends in a cut record, so
// the recording stops there, and the process's exit code says so too (RecordingFailed).
void RecordingFailed(int error)
{
    if (recording != nullptr) {
        std::fclose(recording);
        recording = nullptr;
    }
    recordingFailed = true;
    std::fprintf(
        stderr,
        "The journal \"%s\" could not be written (%s); recording stopped, the journal is incomplete.\n",
        recordingPath, std::strerror(error));
}

void CloseRecording()
{
    if (recording == nullptr) {
        return;
    }
    FILE* file = recording;
    recording = nullptr;
    if (std::fclose(file) != 0) {
        RecordingFailed(errno);
    }
}

// Writes bytes, without adding them to the check; false once the recording has stopped.
bool WriteRaw(const uint8_t* bytes, size_t size)
{
    if (recording == nullptr) {
        return false;
    }
    if (std::fwrite(bytes, 1, size, recording) != size) {
        RecordingFailed(errno);
        return false;
    }
    return true;
}

bool Write(const uint8_t* bytes, size_t size)
{
    if (!WriteRaw(bytes, size)) {
        return false;
    }
    recordingCheck = AddToCheck(recordingCheck, bytes, size);
    return true;
}

// Writes the check of every byte since the last one, and starts the next.
void RecordCheck()
{
    uint8_t payload[CheckSize];
    Put32(payload, recordingCheck);
    WriteRaw(payload, sizeof(payload));
    recordingCheck = CheckStart;
}

}  // namespace

void Record(uint8_t tag, const uint8_t* payload, size_t size)
{
    if (Write(&tag, 1) && size > 0) {
        Write(payload, size);
    }
}

void RecordBytes(const uint8_t* bytes, size_t size)
{
    if (size > 0) {
        Write(bytes, size);
    }
}

void RecordWord(uint8_t tag, uint64_t value)
{
    uint8_t payload[WordSize];
    Put64(payload, value);
    Record(tag, payload, sizeof(payload));
}

void RecordFlag(uint8_t tag, bool value)
{
    uint8_t payload[FlagSize] = {static_cast<uint8_t>(value ? 1 : 0)};
    Record(tag, payload, sizeof(payload));
}

void RecordPumpEnd()
{
    RecordCheck();
    if (recording != nullptr && std::fflush(recording) != 0) {
        RecordingFailed(errno);
    }
}

bool PlatformStartRecording(const char* path)
{
    PlatformStopRecording();
    recordingFailed = false;
    if (path == nullptr || std::strlen(path) >= sizeof(recordingPath)) {
        SetPlatformError("the journal could not be created (its path is too long)");
        return false;
    }
    // OsCreatePrivateFile says why it refuses a file.
    recording = OsCreatePrivateFile(path);
    if (recording == nullptr) {
        return false;
    }
    std::strcpy(recordingPath, path);
    if (std::fwrite(JournalMagic, 1, sizeof(JournalMagic), recording) != sizeof(JournalMagic) ||
        std::fflush(recording) != 0) {
        SetPlatformError("the journal \"%s\" could not be created (%s)", path, std::strerror(errno));
        std::fclose(recording);
        recording = nullptr;
        // Not even the header fits (a full disk): no empty journal is left to mislead.
        std::remove(path);
        return false;
    }
    recordingFirstPump = pumpsBegun;
    recordingCheck = CheckStart;
    return true;
}

void PlatformStopRecording()
{
    uint8_t payload[4];
    Put32(payload, static_cast<uint32_t>(pumpsBegun - recordingFirstPump));
    Record(TagEnd, payload, sizeof(payload));
    RecordCheck();
    CloseRecording();
}

bool RecordingFailed()
{
    return recordingFailed;
}
