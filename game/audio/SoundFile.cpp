/*
 * Judges a sound's bytes before any decoding: an MP3 by how it begins, a WAV by walking its
 * chunks. The walk checks each length against the bytes left and remembers the format chunk, whose
 * fields must then lie within the header's bounds. The first failed test writes its reason into
 * why and ends the check; on success why is left untouched.
 */
#include "audio/SoundFile.h"

#include "audio/AudioManager.h"

#include <cstdio>
#include <cstring>

namespace {

// Put together byte by byte, low byte first, so neither the machine's byte order nor the alignment
// of the address matters. The caller makes sure the bytes exist.
uint32_t read16(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8;
}

uint32_t read32(const uint8_t* at)
{
    return read16(at) | read16(at + 2) << 16;
}

// An ID3 tag or an MPEG audio frame's sync bits.
bool looksLikeMp3(const uint8_t* bytes, size_t size)
{
    return (size >= 3 && std::memcmp(bytes, "ID3", 3) == 0) ||
           (size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
}

// The result is always false, so a caller can give the reason and fail in one return.
bool refuse(char* why, size_t whySize, const char* format, uint32_t value, uint32_t low, uint32_t high)
{
    std::snprintf(why, whySize, format, static_cast<unsigned>(value), static_cast<unsigned>(low),
                  static_cast<unsigned>(high));
    return false;
}

}  // namespace

bool soundFileAcceptable(const uint8_t* bytes, size_t size, char* why, size_t whySize)
{
    const bool wav =
        size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
    if (!wav) {
        if (looksLikeMp3(bytes, size)) {
            return true;
        }
        std::snprintf(why, whySize, "it is neither a WAV nor an MP3 file");
        return false;
    }
    // The chunks after the RIFF header, each an id, a length and the length's bytes, padded to even.
    // The library allocates a chunk's length before it reads it, so no chunk may claim more bytes
    // than the file holds.
    const uint8_t* format = nullptr;
    size_t at = 12;
    // at never passes size, so the subtraction cannot wrap. A tail shorter than the 8-byte chunk
    // header is ignored.
    while (size - at >= 8) {
        const uint32_t length = read32(bytes + at + 4);
        if (length > size - at - 8) {
            char id[5] = {};
            for (int i = 0; i < 4; ++i) {
                const uint8_t c = bytes[at + i];
                id[i] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
            }
            std::snprintf(why, whySize, "its \"%s\" chunk claims %u bytes, more than the file holds", id,
                          static_cast<unsigned>(length));
            return false;
        }
        // The first format chunk counts; it needs 16 bytes because the last field read below ends
        // there.
        if (format == nullptr && std::memcmp(bytes + at, "fmt ", 4) == 0 && length >= 16) {
            format = bytes + at + 8;
        }
        at += 8 + static_cast<size_t>(length);
        // A 5-byte chunk at 12 ends at 25, so the next starts at 26. A missing pad byte at the end
        // of the file is tolerated.
        if ((length & 1u) != 0 && at < size) {
            ++at;
        }
    }
    if (format != nullptr) {
        const uint32_t channels = read16(format + 2);
        const uint32_t rate = read32(format + 4);
        const uint32_t bits = read16(format + 14);
        // These three tests come before the estimate because it divides by rate, channels and
        // bits, which must not be zero.
        if (rate < SoundRateMin || rate > SoundRateMax) {
            return refuse(why, whySize, "its sample rate of %u Hz is outside %u to %u Hz", rate, SoundRateMin,
                          SoundRateMax);
        }
        if (channels < 1 || channels > SoundChannelsMax) {
            return refuse(why, whySize, "its %u channels are outside %u to %u", channels, 1,
                          SoundChannelsMax);
        }
        if (bits < SoundBitsMin || bits > SoundBitsMax) {
            return refuse(why, whySize, "its %u bits a sample are outside %u to %u", bits, SoundBitsMin,
                          SoundBitsMax);
        }
        // No more samples than the file has bytes for, each converted to the output's format.
        const double decoded = static_cast<double>(size) * 8.0 / (bits * channels) *
                               (static_cast<double>(AudioOutputRate) / rate) * AudioOutputChannels * 2.0;
        // At 4 bits, mono and 8000 Hz, 1 MB of file becomes 44.1 MB of output, so such a file
        // passes up to about 5.8 MB.
        if (decoded > SoundDecodedMaxBytes) {
            std::snprintf(why, whySize, "it could decode to %.0f MB, more than %.0f MB",
                          decoded / (1024 * 1024), SoundDecodedMaxBytes / (1024 * 1024));
            return false;
        }
        return true;
    }
    std::snprintf(why, whySize, "its WAV header has no format chunk");
    return false;
}
