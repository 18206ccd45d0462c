#pragma once
// Sound files made by the tests themselves, in a temporary folder removed afterwards.

#include <string>

class SoundFolder {
public:
    SoundFolder();
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    bool ok() const { return !folder.empty(); }
    // The path of name inside the folder, written the way the game writes paths (backslashes).
    std::string gamePath(const std::string& name) const;
    std::string nativePath(const std::string& name) const;

    // A mono 16-bit PCM WAV of a sine tone. frequency 0 writes silence.
    bool writeTone(const std::string& name, double seconds, double frequency = 441.0, double amplitude = 0.5,
                   int rate = 22050) const;
    bool writeBytes(const std::string& name, const std::string& bytes) const;
    // Encodes an existing WAV of the folder to MP3 with the lame encoder; false without it.
    bool encodeMp3(const std::string& wavName, const std::string& mp3Name) const;

private:
    std::string folder;
};
