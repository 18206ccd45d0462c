#pragma once
// The journal file's format, shared by the recording and the playback.
//
// A journal file is the text "KILNJRN2" followed by records, one per reading, in the order the
// engine took them: a tag byte and a fixed-size little-endian payload. The record that ends each
// frame's event pump carries a check of every byte since the previous check, and a finished
// recording ends in a record of its own, so that a replay can tell a complete journal from a
// damaged or shortened one.

#include "Platform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr char journalMagic[8] = {'K', 'I', 'L', 'N', 'J', 'R', 'N', '2'};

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
    TagSettings = 'S',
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
    // The result, then the length of the text that follows.
    SettingsHeaderSize = 1 + 4,
    CheckSize = 4,
    // The number of frames recorded, then the check.
    EndSize = 4 + CheckSize,
};

// FNV-1a over the bytes of the records since the last check.
constexpr uint32_t CheckStart = 2166136261u;

inline uint32_t AddToCheck(uint32_t check, const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        check = (check ^ bytes[i]) * 16777619u;
    }
    return check;
}

inline void Put16(uint8_t* out, uint16_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline void Put64(uint8_t* out, uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline uint16_t Get16(const uint8_t* in)
{
    return static_cast<uint16_t>(in[0] | (in[1] << 8));
}

inline uint32_t Get32(const uint8_t* in)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(in[i]) << (8 * i);
    }
    return value;
}

inline uint64_t Get64(const uint8_t* in)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(in[i]) << (8 * i);
    }
    return value;
}

inline float FloatOfBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

inline uint32_t BitsOfFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

inline void PutPad(uint8_t* out, int index, const PlatformPadState& pad)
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

inline PlatformPadState GetPad(const uint8_t* in)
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
