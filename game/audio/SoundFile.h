#pragma once
// What a sound file must be before the sound library is handed its bytes. The library believes a
// WAV header: a sample rate of 2 Hz is resampled to the output's 44.1 kHz at 22,050 times the
// file's size, and 1 Hz breaks its resampler. So the bytes are read whole within a bound, and
// only a WAV whose header is within sane bounds, or an MP3, reaches the decoder.

#include <cstddef>
#include <cstdint>

// Six times the largest sound of the game (the level loop, 5.3 MB).
constexpr size_t SoundFileMaxBytes = 32u * 1024 * 1024;
// What a WAV may become once converted to the output format: a minute and a half of the output's
// stereo 16-bit samples is 16 MB.
constexpr double SoundDecodedMaxBytes = 256.0 * 1024 * 1024;
constexpr uint32_t SoundRateMin = 8000;
constexpr uint32_t SoundRateMax = 192000;
constexpr uint32_t SoundChannelsMax = 8;
// From 4-bit ADPCM to 32-bit samples.
constexpr uint32_t SoundBitsMin = 4;
constexpr uint32_t SoundBitsMax = 32;

// True when the bytes are a WAV with a sane format chunk or an MP3; else false, with why saying
// what is wrong.
bool soundFileAcceptable(const uint8_t* bytes, size_t size, char* why, size_t whySize);
