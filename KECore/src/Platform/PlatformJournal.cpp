// The journal: every reading the engine takes from the outside world passes through here, from
// the installed source, and is written to the recording when one runs.
//
// A journal file is the text "KILNJRN2" followed by records, one per reading, in the order the
// engine took them: a tag byte and a fixed-size little-endian payload. The record that ends each
// frame's event pump carries a check of every byte since the previous check, and a finished
// recording ends in a record of its own, so that a replay can tell a complete journal from a
// damaged or shortened one.

#include "Platform.h"
#include "PlatformInternal.h"
#include "PlatformLive.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char journalMagic[8] = {'K', 'I', 'L', 'N', 'J', 'R', 'N', '2'};

enum JournalTag : uint8_t {
    TagEvent = 'E',
    TagNoEvent = 'e',
    TagCursor = 'C',
    TagFocus = 'F',
    TagCapsLock = 'K',
    TagCounter = 'T',
    TagFrequency = 'Q',
    TagCalendar = 'D',
    TagPad = 'P',
    TagNoPad = 'p',
    TagEnd = 'Z',
};

// Payload sizes in bytes.
enum : size_t {
    EventSize = 9,
    CursorSize = 8,
    FlagSize = 1,
    WordSize = 8,
    PadIndexSize = 1,
    PadSize = 1 + 2 + 1 + 1 + 4 * 2,
    CheckSize = 4,
    // The number of frames recorded, then the check.
    EndSize = 4 + CheckSize,
};

// FNV-1a over the bytes of the records since the last check.
constexpr uint32_t CheckStart = 2166136261u;

uint32_t AddToCheck(uint32_t check, const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        check = (check ^ bytes[i]) * 16777619u;
    }
    return check;
}

// Frames are counted by the engine's event pumps: a frame begins with the first poll after the
// pump of the frame before it ended. The recording and the playback count from their own start.
int pumpsBegun = 0;
bool pumpOpen = false;

void Put16(uint8_t* out, uint16_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void Put64(uint8_t* out, uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint16_t Get16(const uint8_t* in)
{
    return static_cast<uint16_t>(in[0] | (in[1] << 8));
}

uint32_t Get32(const uint8_t* in)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(in[i]) << (8 * i);
    }
    return value;
}

uint64_t Get64(const uint8_t* in)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(in[i]) << (8 * i);
    }
    return value;
}

float FloatOfBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

uint32_t BitsOfFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

void PutPad(uint8_t* out, int index, const PlatformPadState& pad)
{
    out[0] = static_cast<uint8_t>(index);
    Put16(out + 1, pad.buttons);
    out[3] = pad.leftTrigger;
    out[4] = pad.rightTrigger;
    Put16(out + 5, static_cast<uint16_t>(pad.thumbLX));
    Put16(out + 7, static_cast<uint16_t>(pad.thumbLY));
    Put16(out + 9, static_cast<uint16_t>(pad.thumbRX));
    Put16(out + 11, static_cast<uint16_t>(pad.thumbRY));
}

PlatformPadState GetPad(const uint8_t* in)
{
    PlatformPadState pad;
    pad.buttons = Get16(in + 1);
    pad.leftTrigger = in[3];
    pad.rightTrigger = in[4];
    pad.thumbLX = static_cast<int16_t>(Get16(in + 5));
    pad.thumbLY = static_cast<int16_t>(Get16(in + 7));
    pad.thumbRX = static_cast<int16_t>(Get16(in + 9));
    pad.thumbRY = static_cast<int16_t>(Get16(in + 11));
    return pad;
}

struct LiveSource final : PlatformSource {
    bool pollEvent(PlatformEvent* event) override { return LivePollEvent(event); }
    void cursorClientPosition(int* x, int* y) override { LiveCursorClientPosition(x, y); }
    bool keyboardFocus() override { return LiveKeyboardFocus(); }
    bool capsLockOn() override { return LiveCapsLockOn(); }
    uint64_t performanceCounter() override { return LivePerformanceCounter(); }
    uint64_t performanceFrequency() override { return LivePerformanceFrequency(); }
    int64_t calendarTime() override { return LiveCalendarTime(); }
    bool padState(int index, PlatformPadState* state) override { return LivePadState(index, state); }
    void sleepMilliseconds(unsigned milliseconds) override { LiveSleepMilliseconds(milliseconds); }
};

// Reads a journal file back. Every read is bounded by its record's fixed size, and a record that
// does not fit what the engine asks for ends the playback.
struct PlaybackSource final : PlatformSource {
    FILE* file = nullptr;
    char path[512] = {};
    bool ended = false;
    bool fellShort = false;
    bool closeDelivered = false;
    bool closedByUser = false;
    int firstPump = 0;
    uint32_t check = CheckStart;
    int cursorX = 0;
    int cursorY = 0;
    bool focus = true;
    bool capsLock = false;
    uint64_t counter = 0;
    uint64_t frequency = 1000000000;
    int64_t calendar = 0;
    bool padConnected[PlatformMaxPads] = {};
    PlatformPadState pads[PlatformMaxPads] = {};

    bool open(const char* journalPath)
    {
        close();
        // Held readings start as a fresh session's, not as the last playback left them.
        *this = PlaybackSource();
        if (std::strlen(journalPath) >= sizeof(path)) {
            return false;
        }
        std::strcpy(path, journalPath);
        firstPump = pumpsBegun;
        file = std::fopen(journalPath, "rb");
        if (file == nullptr) {
            return false;
        }
        char magic[sizeof(journalMagic)];
        if (std::fread(magic, 1, sizeof(magic), file) != sizeof(magic) ||
            std::memcmp(magic, journalMagic, sizeof(magic)) != 0) {
            close();
            return false;
        }
        return true;
    }

    void close()
    {
        if (file != nullptr) {
            std::fclose(file);
            file = nullptr;
        }
    }

    // The replay stops short of the journal's end: one line says where and why, and the
    // process's exit code says so too (PlatformReplayFellShort).
    void end(const char* why)
    {
        // Whatever the session read after the user closed the window differs for that reason.
        if (closedByUser) {
            why = "the window was closed";
        }
        if (!ended) {
            int frame = pumpsBegun - firstPump - 1;
            if (frame < 0) {
                std::fprintf(
                    stderr,
                    "The replay of \"%s\" ended before its first frame, short of the journal's end: %s.\n",
                    path, why);
            } else {
                std::fprintf(stderr,
                             "The replay of \"%s\" ended at frame %d, short of the journal's end: %s.\n",
                             path, frame, why);
            }
        }
        ended = true;
        fellShort = true;
        close();
    }

    bool readPayload(uint8_t* payload, size_t size)
    {
        if (size > 0 && std::fread(payload, 1, size, file) != size) {
            end("the journal is cut short");
            return false;
        }
        return true;
    }

    // Reads a check and compares it with the bytes read since the last one.
    bool readCheck()
    {
        uint8_t payload[CheckSize];
        if (!readPayload(payload, sizeof(payload))) {
            return false;
        }
        if (Get32(payload) != check) {
            end("a record is damaged");
            return false;
        }
        check = CheckStart;
        return true;
    }

    // Reads the next record when its tag is one of the two expected; false ends the playback.
    bool next(uint8_t tagA, size_t sizeA, uint8_t tagB, size_t sizeB, uint8_t* tag, uint8_t* payload)
    {
        if (ended) {
            return false;
        }
        int c = std::fgetc(file);
        if (c != tagA && c != tagB) {
            switch (c) {
            case EOF:
                end("the journal is cut short");
                break;
            case TagEnd:
                end("the session went on past the journal's end");
                break;
            case TagEvent:
            case TagNoEvent:
            case TagCursor:
            case TagFocus:
            case TagCapsLock:
            case TagCounter:
            case TagFrequency:
            case TagCalendar:
            case TagPad:
            case TagNoPad:
                end("the session took other readings than the recorded one");
                break;
            default:
                end("a record is damaged");
                break;
            }
            return false;
        }
        *tag = static_cast<uint8_t>(c);
        check = AddToCheck(check, tag, 1);
        size_t size = c == tagA ? sizeA : sizeB;
        if (!readPayload(payload, size)) {
            return false;
        }
        check = AddToCheck(check, payload, size);
        return true;
    }

    bool next(uint8_t expected, size_t size, uint8_t* payload)
    {
        uint8_t tag;
        return next(expected, size, expected, size, &tag, payload);
    }

    // The session is over: a complete replay has read every record up to the journal's end.
    void finish()
    {
        if (file == nullptr || ended) {
            return;
        }
        const char* why = "the session ended before the journal did";
        uint8_t payload[EndSize];
        int c = std::fgetc(file);
        if (c == TagEnd && std::fread(payload, 1, EndSize, file) == EndSize) {
            uint8_t tag = TagEnd;
            check = AddToCheck(AddToCheck(check, &tag, 1), payload, 4);
            if (Get32(payload + 4) != check) {
                why = "a record is damaged";
            } else if (static_cast<int>(Get32(payload)) == pumpsBegun - firstPump) {
                close();
                return;
            }
        } else if (c == EOF || c == TagEnd) {
            why = "the journal is cut short";
        }
        end(why);
    }

    bool pollEvent(PlatformEvent* event) override
    {
        uint8_t tag;
        uint8_t payload[EventSize];
        if (!next(TagEvent, EventSize, TagNoEvent, 0, &tag, payload) || (tag == TagNoEvent && !readCheck())) {
            if (closeDelivered) {
                return false;
            }
            closeDelivered = true;
            *event = PlatformEvent{PlatformEventClose, 0, 0.0f};
            return true;
        }
        if (tag == TagNoEvent) {
            return false;
        }
        float wheel = FloatOfBits(Get32(payload + 5));
        if (payload[0] > PlatformEventClose || !std::isfinite(wheel)) {
            end("a record is damaged");
            return pollEvent(event);
        }
        event->type = static_cast<PlatformEventType>(payload[0]);
        event->code = static_cast<int32_t>(Get32(payload + 1));
        event->wheel = wheel;
        return true;
    }

    void cursorClientPosition(int* x, int* y) override
    {
        uint8_t payload[CursorSize];
        if (next(TagCursor, CursorSize, payload)) {
            cursorX = static_cast<int32_t>(Get32(payload));
            cursorY = static_cast<int32_t>(Get32(payload + 4));
        }
        *x = cursorX;
        *y = cursorY;
    }

    bool readFlag(uint8_t tag, bool* value)
    {
        uint8_t payload[FlagSize];
        if (next(tag, FlagSize, payload)) {
            *value = payload[0] != 0;
        }
        return *value;
    }

    bool keyboardFocus() override { return readFlag(TagFocus, &focus); }
    bool capsLockOn() override { return readFlag(TagCapsLock, &capsLock); }

    uint64_t performanceCounter() override
    {
        uint8_t payload[WordSize];
        if (next(TagCounter, WordSize, payload)) {
            counter = Get64(payload);
        } else {
            counter += frequency / 60;
        }
        return counter;
    }

    uint64_t performanceFrequency() override
    {
        uint8_t payload[WordSize];
        if (next(TagFrequency, WordSize, payload)) {
            uint64_t value = Get64(payload);
            if (value == 0) {
                end("a record is damaged");
            } else {
                frequency = value;
            }
        }
        return frequency;
    }

    int64_t calendarTime() override
    {
        uint8_t payload[WordSize];
        if (next(TagCalendar, WordSize, payload)) {
            calendar = static_cast<int64_t>(Get64(payload));
        }
        return calendar;
    }

    bool padState(int index, PlatformPadState* state) override
    {
        uint8_t tag;
        uint8_t payload[PadSize];
        if (next(TagPad, PadSize, TagNoPad, PadIndexSize, &tag, payload)) {
            if (payload[0] != index) {
                end("the session took other readings than the recorded one");
            } else {
                padConnected[index] = tag == TagPad;
                if (tag == TagPad) {
                    pads[index] = GetPad(payload);
                }
            }
        }
        if (padConnected[index]) {
            *state = pads[index];
        }
        return padConnected[index];
    }

    void sleepMilliseconds(unsigned milliseconds) override { LiveSleepMilliseconds(milliseconds); }
};

LiveSource liveSource;
PlaybackSource playback;
PlatformSource* source = &liveSource;
FILE* recording = nullptr;
char recordingPath[512] = "";
bool recordingFailed = false;
int recordingFirstPump = 0;
uint32_t recordingCheck = CheckStart;

void StopPlayback()
{
    playback.close();
    playback.ended = false;
}

// A write, flush or close of the recording failed: the journal on disk ends in a cut record, so
// the recording stops there, and the process's exit code says so too (PlatformRecordingFailed).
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

void Record(uint8_t tag, const uint8_t* payload, size_t size)
{
    if (Write(&tag, 1) && size > 0) {
        Write(payload, size);
    }
}

// Writes the check of every byte since the last one, and starts the next.
void RecordCheck()
{
    uint8_t payload[CheckSize];
    Put32(payload, recordingCheck);
    WriteRaw(payload, sizeof(payload));
    recordingCheck = CheckStart;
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

// While another source speaks for the user, SDL's own queue is still emptied, so the window
// stays responsive and the device lists stay current. Only a close request of the user there is
// kept (the window's close button, or Alt+F4, which the game would otherwise read as keys): it
// ends a replay (or a test) the normal way.
bool liveAltDown = false;

bool DrainLiveEvents()
{
    constexpr int AltCode = 0x12;
    constexpr int F4Code = 0x73;
    bool closeRequested = false;
    PlatformEvent event;
    while (LivePollEvent(&event)) {
        if (event.type == PlatformEventKeyDown || event.type == PlatformEventKeyUp) {
            bool down = event.type == PlatformEventKeyDown;
            if (event.code == AltCode) {
                liveAltDown = down;
            }
            closeRequested = closeRequested || (down && event.code == F4Code && liveAltDown);
        }
        closeRequested = closeRequested || event.type == PlatformEventClose;
    }
    return closeRequested;
}

bool liveCloseWaiting = false;

}  // namespace

bool PlatformPollEvent(PlatformEvent* event)
{
    if (!pumpOpen) {
        pumpOpen = true;
        ++pumpsBegun;
    }
    bool got = false;
    if (source != &liveSource) {
        liveCloseWaiting = DrainLiveEvents() || liveCloseWaiting;
        if (liveCloseWaiting) {
            liveCloseWaiting = false;
            playback.closedByUser = playback.closedByUser || source == &playback;
            *event = PlatformEvent{PlatformEventClose, 0, 0.0f};
            got = true;
        }
    }
    if (!got) {
        got = source->pollEvent(event);
    }
    if (got && event->type > PlatformEventClose) {
        got = false;
    }
    if (!got) {
        pumpOpen = false;
        Record(TagNoEvent, nullptr, 0);
        RecordCheck();
        // Once per frame the journal reaches the disk, so a crash keeps the frames before it.
        if (recording != nullptr && std::fflush(recording) != 0) {
            RecordingFailed(errno);
        }
        return false;
    }
    uint8_t payload[EventSize];
    payload[0] = static_cast<uint8_t>(event->type);
    Put32(payload + 1, static_cast<uint32_t>(event->code));
    Put32(payload + 5, BitsOfFloat(event->wheel));
    Record(TagEvent, payload, sizeof(payload));
    return true;
}

void PlatformGetCursorClientPosition(int* x, int* y)
{
    int cx = 0;
    int cy = 0;
    source->cursorClientPosition(&cx, &cy);
    uint8_t payload[CursorSize];
    Put32(payload, static_cast<uint32_t>(cx));
    Put32(payload + 4, static_cast<uint32_t>(cy));
    Record(TagCursor, payload, sizeof(payload));
    *x = cx;
    *y = cy;
}

bool PlatformHasKeyboardFocus()
{
    bool focus = source->keyboardFocus();
    RecordFlag(TagFocus, focus);
    return focus;
}

bool PlatformIsCapsLockOn()
{
    bool on = source->capsLockOn();
    RecordFlag(TagCapsLock, on);
    return on;
}

uint64_t PlatformPerformanceCounter()
{
    uint64_t counter = source->performanceCounter();
    RecordWord(TagCounter, counter);
    return counter;
}

uint64_t PlatformPerformanceFrequency()
{
    uint64_t frequency = source->performanceFrequency();
    // The clock divides by it.
    if (frequency == 0) {
        frequency = 1;
    }
    RecordWord(TagFrequency, frequency);
    return frequency;
}

int64_t PlatformCalendarTime()
{
    int64_t calendar = source->calendarTime();
    RecordWord(TagCalendar, static_cast<uint64_t>(calendar));
    return calendar;
}

void PlatformSleepMilliseconds(unsigned milliseconds)
{
    source->sleepMilliseconds(milliseconds);
}

bool PlatformGetPadState(int index, PlatformPadState* state)
{
    if (index < 0 || index >= PlatformMaxPads || state == nullptr) {
        return false;
    }
    PlatformPadState reading = {};
    bool connected = source->padState(index, &reading);
    uint8_t payload[PadSize];
    if (connected) {
        PutPad(payload, index, reading);
        Record(TagPad, payload, PadSize);
        *state = reading;
    } else {
        payload[0] = static_cast<uint8_t>(index);
        Record(TagNoPad, payload, PadIndexSize);
    }
    return connected;
}

void PlatformSetSource(PlatformSource* newSource)
{
    StopPlayback();
    source = newSource != nullptr ? newSource : &liveSource;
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
    if (std::fwrite(journalMagic, 1, sizeof(journalMagic), recording) != sizeof(journalMagic) ||
        std::fflush(recording) != 0) {
        SetPlatformError("the journal \"%s\" could not be created (%s)", path, std::strerror(errno));
        std::fclose(recording);
        recording = nullptr;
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

bool PlatformRecordingFailed()
{
    return recordingFailed;
}

bool PlatformStartPlayback(const char* path)
{
    PlatformSetSource(nullptr);
    playback.fellShort = false;
    if (path == nullptr || !playback.open(path)) {
        return false;
    }
    source = &playback;
    return true;
}

bool PlatformPlaybackEnded()
{
    return source == &playback && playback.ended;
}

bool PlatformReplayFellShort()
{
    return playback.fellShort;
}

bool JournalStartFromEnvironment()
{
    const char* play = PlatformGetVariable("JOURNAL_PLAY");
    if (play != nullptr && play[0] != '\0' && !PlatformStartPlayback(play)) {
        SetPlatformError("the journal \"%s\" could not be read", play);
        return false;
    }
    const char* record = PlatformGetVariable("JOURNAL_RECORD");
    if (play != nullptr && record != nullptr && OsSameFile(play, record)) {
        SetPlatformError("the journal \"%s\" cannot be recorded while it is played back", record);
        PlatformSetSource(nullptr);
        return false;
    }
    if (record != nullptr && record[0] != '\0' && !PlatformStartRecording(record)) {
        PlatformSetSource(nullptr);
        return false;
    }
    return true;
}

void JournalShutdown()
{
    PlatformStopRecording();
    if (source == &playback) {
        playback.finish();
    }
    PlatformSetSource(nullptr);
}
