// The playback: a journal file read back as the source of every reading.

#include "PlatformInternal.h"
#include "PlatformJournal.h"
#include "PlatformJournalFormat.h"
#include "PlatformLive.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Reads a journal file back. Every read is bounded by its record's fixed size, and a record that
// does not fit what the engine asks for ends the playback.
struct PlaybackSource final : PlatformSource {
    // Null whenever no journal is open. The reads below use it untested, so a reading may be asked
    // for only after a successful open, or once `ended` is set, which stops them first.
    FILE* file = nullptr;
    char path[512] = {};
    bool ended = false;
    bool fellShort = false;
    // Set once the closing event has been handed out after the playback's end, so that it comes
    // once and polling then runs dry.
    bool closeDelivered = false;
    bool closedByUser = false;
    int firstPump = 0;
    // Runs over the tag and payload of each record since the last check read, and starts again at
    // CheckStart after each check that matches.
    uint32_t check = CheckStart;
    // The readings from here down keep the last value played back; once the playback has ended
    // they are what the session goes on being told.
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
        // Must come before the assignment below, which overwrites the file pointer and would leave
        // the stream open for good.
        close();
        // Held readings start as a fresh session's, not as the last playback left them.
        *this = PlaybackSource();
        // The longest path that fits is 511 characters, leaving a byte for the terminator that
        // strcpy writes.
        if (std::strlen(journalPath) >= sizeof(path)) {
            SetPlatformError("its path is too long");
            return false;
        }
        std::strcpy(path, journalPath);
        firstPump = pumpsBegun;
        // Opened as a recording is: a FIFO or a device under the name is refused, never waited on.
        file = OsOpenJournal(journalPath);
        if (file == nullptr) {
            return false;
        }
        char magic[sizeof(JournalMagic)];
        // A refusal here leaves `ended` and `fellShort` false and prints nothing: the caller gets
        // false and the platform error, not a replay that fell short.
        if (std::fread(magic, 1, sizeof(magic), file) != sizeof(magic) ||
            std::memcmp(magic, JournalMagic, sizeof(magic)) != 0) {
            SetPlatformError("it is not a journal");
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
    // process's exit code says so too (ReplayFellShort).
    void end(const char* why)
    {
        // Whatever the session read after the user closed the window differs for that reason.
        if (closedByUser) {
            why = "the window was closed";
        }
        if (!ended) {
            // Frames count from 0 at the first pump after the open: with firstPump 10 and
            // pumpsBegun 13 the frame is 2. With no pump begun yet the result is -1, which picks
            // the other message.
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
        // Kept apart from `ended` because PlaybackStop clears that one, while this must last until
        // the next PlaybackOpen for the exit code.
        fellShort = true;
        close();
    }

    bool readPayload(uint8_t* payload, size_t size)
    {
        // A size of 0 succeeds without touching the file, as the no-event record needs. The bytes
        // are not added to the check here, since readCheck reads the stored check itself through
        // this.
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
        // Tested before the file is touched, because end() has closed it and set it to null.
        if (ended) {
            return false;
        }
        // Kept as an int so that EOF stays distinct from every tag byte.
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
            // A known tag in the wrong place means the session diverged from the recording; a byte
            // that is no tag at all, below, means damage.
            case TagSettings:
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
        // Nothing is left to compare when no journal is open or its early end has already been
        // reported.
        if (file == nullptr || ended) {
            return;
        }
        const char* why = "the session ended before the journal did";
        uint8_t payload[EndSize];
        // Read directly, not through next(), which takes the end tag for a session that ran on too
        // long.
        int c = std::fgetc(file);
        if (c == TagEnd && std::fread(payload, 1, EndSize, file) == EndSize) {
            uint8_t tag = TagEnd;
            // The end record holds the pump count in its first four bytes and the check in the
            // next four, so only the tag and the count go into the sum.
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
        // A no-event record closes each batch of events and is followed by a check over everything
        // read since the last one. If either fails, or the playback had already ended, the session
        // is sent one close event so that it winds down.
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
        // An event is handed out before the check that covers it is read, so its type and wheel
        // are tested here on their own.
        if (payload[0] > PlatformEventPadAdded || !std::isfinite(wheel)) {
            end("a record is damaged");
            // Goes one level deep at most: `ended` is now set, so the call reads nothing and gives
            // the close event or false.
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
            // After the end the clock still moves, a sixtieth of a second per call (16666666 ticks
            // at the default frequency), so a loop waiting on it can finish.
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
            // Both pad records begin with the pad's index. The caller's index must lie below
            // PlatformMaxPads, as it also subscripts the held arrays.
            if (payload[0] != index) {
                end("the session took other readings than the recorded one");
            } else {
                padConnected[index] = tag == TagPad;
                if (tag == TagPad) {
                    pads[index] = GetPad(payload);
                }
            }
        }
        // For an absent pad `*state` is left untouched.
        if (padConnected[index]) {
            *state = pads[index];
        }
        return padConnected[index];
    }

    void sleepMilliseconds(unsigned milliseconds) override { LiveSleepMilliseconds(milliseconds); }

    SettingsFileResult readSettings(const char*, char* text, size_t capacity, size_t* length) override
    {
        *length = 0;
        uint8_t header[SettingsHeaderSize];
        if (!next(TagSettings, SettingsHeaderSize, header)) {
            return SettingsFileMissing;
        }
        uint32_t size = Get32(header + 1);
        // The size comes from the file, so it is held against the buffer before anything is read
        // into it. A text of exactly `capacity` bytes passes, and no terminator is added.
        if (header[0] > SettingsFileUnreadable || size > capacity) {
            end("a record is damaged");
            return SettingsFileMissing;
        }
        if (!readPayload(reinterpret_cast<uint8_t*>(text), size)) {
            return SettingsFileMissing;
        }
        // next() has added only the fixed header to the check; the text, whose length varies, is
        // added here.
        check = AddToCheck(check, reinterpret_cast<const uint8_t*>(text), size);
        *length = size;
        return static_cast<SettingsFileResult>(header[0]);
    }
};

PlaybackSource playback;

}  // namespace

PlatformSource* PlaybackReadings()
{
    return &playback;
}

bool PlaybackOpen(const char* path)
{
    // Cleared here as well because a null path never reaches open(), which resets the rest.
    playback.fellShort = false;
    return path != nullptr && playback.open(path);
}

void PlaybackStop()
{
    // The path and `fellShort` stay readable after the stop.
    playback.close();
    playback.ended = false;
}

const char* PlaybackPath()
{
    return playback.path;
}

bool PlaybackEnded()
{
    return playback.ended;
}

bool PlaybackFellShort()
{
    return playback.fellShort;
}

void PlaybackClosedByUser()
{
    // Changes only the reason end() gives; the replay still counts as fallen short. The next open
    // clears it.
    playback.closedByUser = true;
}

void PlaybackFinish()
{
    // Has to run before PlaybackStop: once the file is closed there is nothing to compare, and a
    // short replay would go unreported.
    playback.finish();
}
