// The journal: every reading the engine takes from the outside world passes through here, from
// the installed source (the live one, a playback or a test's), and is handed to the recording.

#include "PlatformJournal.h"
#include "PlatformInternal.h"
#include "PlatformJournalFormat.h"
#include "PlatformLive.h"

#include <cstdio>

namespace {

// Passes the engine's readings of input, clock, calendar, pads and settings from the installed
// source to the caller and, on the way, to Record, so a recording holds the values the engine was
// given. The source is the live one by default; PlatformSetSource and PlatformStartPlayback swap
// it, and JournalShutdown puts the live one back. PlatformPollEvent marks the frames: pumpOpen
// turns true at the first poll of a frame and false at the poll that finds nothing, so the engine
// has to poll until it gets false for the frame count to advance.
bool pumpOpen = false;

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

LiveSource liveSource;
PlatformSource* source = &liveSource;

// While another source speaks for the user, SDL's own queue is still emptied, so the window
// stays responsive and the device lists stay current. Only a close request of the user there is
// kept (the window's close button, or Alt+F4, which the game would otherwise read as keys): it
// ends a replay (or a test) the normal way.
bool liveAltDown = false;

// Empties SDL's queue and tells whether the user asked to close. The loop goes on after a close
// request, and liveAltDown outlives the call, so Alt pressed in one frame and F4 in the next still
// count together.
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
    // The first poll after a finished pump begins a new frame: three events and then nothing make
    // four polls but one count.
    if (!pumpOpen) {
        pumpOpen = true;
        ++pumpsBegun;
    }
    bool got = false;
    // The live source reads this same queue itself, so draining it here would swallow its events.
    if (source != &liveSource) {
        liveCloseWaiting = DrainLiveEvents() || liveCloseWaiting;
        if (liveCloseWaiting) {
            liveCloseWaiting = false;
            if (source == PlaybackReadings()) {
                PlaybackClosedByUser();
            }
            *event = PlatformEvent{PlatformEventClose, 0, 0.0f};
            got = true;
        }
    }
    if (!got) {
        got = source->pollEvent(event);
    }
    if (got && event->type > PlatformEventPadAdded) {
        got = false;
    }
    if (!got) {
        pumpOpen = false;
        Record(TagNoEvent, nullptr, 0);
        RecordPumpEnd();
        return false;
    }
    // One byte of type, four of code and four of wheel make the nine of EventSize. The float goes
    // in as its bits, so no rounding creeps in.
    uint8_t payload[EventSize];
    payload[0] = static_cast<uint8_t>(event->type);
    Put32(payload + 1, static_cast<uint32_t>(event->code));
    Put32(payload + 5, BitsOfFloat(event->wheel));
    Record(TagEvent, payload, sizeof(payload));
    return true;
}

void PlatformGetCursorClientPosition(int* x, int* y)
{
    // Zeroed first, so a source that sets nothing yields 0, 0 rather than stray values.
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
    // Recorded after the correction, so the journal holds the 1 that the engine was given, not the
    // 0.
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
        // A missing pad is recorded too, by its index alone, and the caller's state stays as it
        // was.
        payload[0] = static_cast<uint8_t>(index);
        Record(TagNoPad, payload, PadIndexSize);
    }
    return connected;
}

bool PlatformSource::padState(int index, PlatformPadState* state)
{
    return LivePadState(index, state);
}

SettingsFileResult PlatformSource::readSettings(const char* fileName, char* text, size_t capacity,
                                                size_t* length)
{
    return LiveReadSettings(fileName, text, capacity, length);
}

SettingsFileResult ReadSettingsFile(const char* fileName, char* text, size_t capacity, size_t* length)
{
    size_t got = 0;
    SettingsFileResult result = source->readSettings(fileName, text, capacity, &got);
    // A failed read, or a length beyond the buffer, is recorded and returned as length 0, so
    // RecordBytes does not run past text. A file of 20 bytes gives the five-byte header and then
    // its 20 bytes.
    if (got > capacity || result != SettingsFileRead) {
        got = 0;
    }
    uint8_t header[SettingsHeaderSize];
    header[0] = static_cast<uint8_t>(result);
    Put32(header + 1, static_cast<uint32_t>(got));
    Record(TagSettings, header, sizeof(header));
    RecordBytes(reinterpret_cast<const uint8_t*>(text), got);
    *length = got;
    return result;
}

bool WriteSettingsFile(const char* fileName, const char* text, size_t length)
{
    // A replay reproduces a session; the user's settings are not the recorded session's.
    if (source == PlaybackReadings()) {
        return true;
    }
    return LiveWriteSettings(fileName, text, length);
}

void PlatformSetSource(PlatformSource* newSource)
{
    // Any playback is closed first, whatever comes next. The source is kept by pointer, so it must
    // live until another replaces it.
    PlaybackStop();
    source = newSource != nullptr ? newSource : &liveSource;
}

bool PlatformStartPlayback(const char* path)
{
    // Going live first means that a failed open leaves the live readings installed.
    PlatformSetSource(nullptr);
    if (!PlaybackOpen(path)) {
        return false;
    }
    // Set directly, because PlatformSetSource would stop the playback just opened.
    source = PlaybackReadings();
    return true;
}

bool PlatformPlaybackEnded()
{
    return source == PlaybackReadings() && PlaybackEnded();
}

const char* ReplayedJournal()
{
    return source == PlaybackReadings() ? PlaybackPath() : nullptr;
}

bool ReplayFellShort()
{
    // Does not depend on the installed source, so it can still be asked after JournalShutdown has
    // gone back to the live one.
    return PlaybackFellShort();
}

bool JournalStartFromEnvironment()
{
    const char* play = PlatformGetVariable("JOURNAL_PLAY");
    if (play != nullptr && play[0] != '\0' && !PlatformStartPlayback(play)) {
        // Copied first, because SetPlatformError replaces the message this reason comes from.
        char why[256];
        std::snprintf(why, sizeof(why), "%s", SystemLastError());
        SetPlatformError("the journal \"%s\" could not be read (%s)", play, why);
        return false;
    }
    const char* record = PlatformGetVariable("JOURNAL_RECORD");
    // Checked before the recording starts, since that would write to the file being played. Here
    // and after a failed start, the live source is put back.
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
    // PlaybackFinish needs the journal still open, so it comes before PlatformSetSource, which
    // closes it through PlaybackStop.
    if (source == PlaybackReadings()) {
        PlaybackFinish();
    }
    PlatformSetSource(nullptr);
}
