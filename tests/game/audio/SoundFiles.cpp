/*
 * Makes sound files in a temporary folder that lives as long as its object. A tone is built as a
 * complete WAV in memory and then written in one go, and an MP3 is made from a WAV on disk by an
 * external encoder.
 */
#include "SoundFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is stored as 34 12.
void put16(std::string* out, uint16_t value)
{
    out->push_back(static_cast<char>(value & 0xFF));
    out->push_back(static_cast<char>(value >> 8));
}

void put32(std::string* out, uint32_t value)
{
    put16(out, static_cast<uint16_t>(value & 0xFFFF));
    put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

SoundFolder::SoundFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "beatmire-sounds-XXXXXX").string();
    // mkdtemp fills in the X characters in place. If it fails, folder stays empty, which ok()
    // reports.
    if (mkdtemp(pattern.data()) != nullptr) {
        folder = pattern;
    }
}

SoundFolder::~SoundFolder()
{
    if (!folder.empty()) {
        // With an error code remove_all reports failures there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

std::string SoundFolder::gamePath(const std::string& name) const
{
    return folder + "\\" + name;
}

std::string SoundFolder::nativePath(const std::string& name) const
{
    return folder + "/" + name;
}

bool SoundFolder::writeTone(const std::string& name, double seconds, double frequency, double amplitude,
                            int rate) const
{
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::string bytes = "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header, then the samples. For 0.1 s at 22050 Hz that is 2205 frames, so 4446.
    put32(&bytes, 36 + frames * 2);
    bytes += "WAVEfmt ";
    put32(&bytes, 16);
    put16(&bytes, 1);  // PCM
    put16(&bytes, 1);  // mono
    put32(&bytes, static_cast<uint32_t>(rate));
    put32(&bytes, static_cast<uint32_t>(rate) * 2);
    put16(&bytes, 2);
    put16(&bytes, 16);
    bytes += "data";
    put32(&bytes, frames * 2);
    // M_PI is POSIX, not C++: the Windows build has no such macro.
    const double step = 2.0 * std::acos(-1.0) * frequency / rate;
    for (uint32_t i = 0; i < frames; ++i) {
        // An amplitude up to 1 keeps the value within 16 bits.
        const double value = amplitude * 32767.0 * std::sin(step * i);
        put16(&bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))));
    }
    return writeBytes(name, bytes);
}

bool SoundFolder::writeBytes(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(nativePath(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool SoundFolder::encodeMp3(const std::string& wavName, const std::string& mp3Name) const
{
    const std::string command =
        "lame --quiet '" + nativePath(wavName) + "' '" + nativePath(mp3Name) + "' 2>/dev/null";
    // Without lame the shell returns a non-zero status, so the result is false.
    return std::system(command.c_str()) == 0 && std::filesystem::exists(nativePath(mp3Name));
}
