// Every sound decodes with the game's sound library, lasts as long as its use needs, and sits at
// a comparable loudness without clipping; the music loops without a click at its seam.
#include "OpenMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Mixer : public OpenMixer {
protected:
    // The decoded sound as the mixer holds it: 16-bit stereo frames at 44,100 Hz.
    static std::vector<int16_t> decode(const std::string& path)
    {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) {
            return {};
        }
        const int16_t* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<int16_t> out(samples, samples + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return out;
    }
};

double dbfs(double value)
{
    return 20.0 * std::log10(value / 32768.0);
}

struct Expected {
    const char* file;
    double minSeconds, maxSeconds;
    bool music;  // music is measured over its whole length, an effect over its audible part
};

TEST_F(Mixer, EverySoundDecodesAtItsLengthAndLoudness)
{
    const Expected sounds[] = {
        {"Pickup_GemBells142.wav", 0.2, 1.0, false},  // a note sent back: quick, it comes often
        {"Male14_Hurt12.wav", 0.2, 1.0, false},
        {"Female_Hurt08.wav", 0.2, 1.0, false},
        {"Pickup_GuitarRiff13.wav", 0.4, 2.0, false},
        {"Squish_Wet_FleshBlood18.wav", 0.2, 1.0, false},  // squelches follow one another on gum
        {"Squish_WetSlime6.wav", 0.2, 1.0, false},
        {"Pickup_GuitarRiff01.wav", 0.5, 2.5, false},
        {"Pickup_GuitarRiff05.wav", 1.5, 5.0, false},  // the lose jingle
        {"Loop_Beatmire.wav", 30.0, 40.0, true},
        {"Menu_Music.mp3", 30.0, 45.0, true},
    };
    for (const Expected& sound : sounds) {
        const std::vector<int16_t> samples = decode(std::string("data/Sounds/") + sound.file);
        ASSERT_FALSE(samples.empty()) << sound.file << ": " << Mix_GetError();
        const double seconds = samples.size() / 2 / 44100.0;
        EXPECT_GE(seconds, sound.minSeconds) << sound.file;
        EXPECT_LE(seconds, sound.maxSeconds) << sound.file;

        int peak = 0;
        for (int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        size_t first = 0, last = samples.size();
        if (!sound.music) {
            while (first < last && std::abs(samples[first]) < peak / 100) {
                ++first;
            }
            while (last > first && std::abs(samples[last - 1]) < peak / 100) {
                --last;
            }
        }
        double sum = 0.0;
        for (size_t i = first; i < last; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        const double rms = std::sqrt(sum / static_cast<double>(last - first));
        EXPECT_LT(dbfs(peak), -0.5) << sound.file << " clips";
        EXPECT_GT(dbfs(rms), -20.0) << sound.file << " is much quieter than the rest";
        EXPECT_LT(dbfs(rms), -12.0) << sound.file << " is much louder than the rest";
    }
}

TEST_F(Mixer, TheMusicFlowsFromItsEndIntoItsStart)
{
    for (const char* file : {"Loop_Beatmire.wav", "Menu_Music.mp3"}) {
        const std::vector<int16_t> samples = decode(std::string("data/Sounds/") + file);
        ASSERT_GT(samples.size(), 4u) << file;
        const size_t frames = samples.size() / 2;
        std::vector<int> jumps;
        for (size_t f = 1; f < frames; ++f) {
            for (int c = 0; c < 2; ++c) {
                jumps.push_back(std::abs(samples[2 * f + c] - samples[2 * (f - 1) + c]));
            }
        }
        std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 999 / 1000, jumps.end());
        const int rare = jumps[jumps.size() * 999 / 1000];
        for (int c = 0; c < 2; ++c) {
            const int seam = std::abs(samples[c] - samples[2 * (frames - 1) + c]);
            EXPECT_LE(seam, rare) << file << ", channel " << c
                                  << ": the jump from the last frame to the first is a click";
        }
    }
}

}  // namespace
