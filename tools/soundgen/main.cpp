// soundgen: renders every sound of the game into a folder, and prints the level of each.
//
//   soundgen [--mp3] OUTDIR
//
// Writes the game's WAV files and Menu_Music.wav, the master of the menu music. With --mp3 it
// then encodes that master with lame at fixed settings into Menu_Music.mp3 and removes it. The
// output is the same, byte for byte, on every run.
#include "Dsp.h"
#include "Sounds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Output {
    const char* file;
    std::function<dsp::Audio()> render;
    bool music;
};

// Everything is brought to about one loudness: music over its whole length, an effect over its
// audible part, so that a short hit and a long riff sound alike; the music sits a decibel under
// the effects that play over it.
constexpr double MusicLoudnessDb = -16.0;
constexpr double EffectLoudnessDb = -15.0;
constexpr double CeilingDb = -1.0;

// The jump across a loop's seam, compared with the jumps into the other 15 bars of the loop
// (each starts on a downbeat, as the loop does): about 1 when the end flows into the start.
double seamRatio(const dsp::Audio& audio)
{
    const size_t frames = audio.frames();
    const size_t bar = frames / 16;
    auto jump = [&](size_t to, size_t from) {
        return std::fabs(audio.samples[2 * to] - audio.samples[2 * from]) +
               std::fabs(audio.samples[2 * to + 1] - audio.samples[2 * from + 1]);
    };
    double bars = 0.0;
    for (size_t b = 1; b < 16; ++b) {
        bars += jump(b * bar, b * bar - 1);
    }
    bars /= 15.0;
    return bars > 0.0 ? jump(0, frames - 1) / bars : 0.0;
}

// lame at fixed settings: constant 160 kbit/s joint stereo, best quality search, no ReplayGain
// scan (which would only add a tag); nothing in its output depends on time or place.
bool encodeMp3(const std::string& wav, const std::string& mp3)
{
    const char* argv[] = {"lame", "--quiet", "--noreplaygain", "-q",        "2",    "--cbr", "-b", "160",
                          "-m",   "j",       wav.c_str(),      mp3.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        std::fprintf(stderr, "soundgen: cannot start lame\n");
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "soundgen: lame failed on %s\n", wav.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool mp3 = false;
    const char* dir = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mp3") == 0) {
            mp3 = true;
        } else if (dir == nullptr) {
            dir = argv[i];
        } else {
            dir = nullptr, i = argc;
        }
    }
    if (dir == nullptr) {
        std::fprintf(stderr, "usage: soundgen [--mp3] OUTDIR\n");
        return 2;
    }

    const Output outputs[] = {
        {"Pickup_GemBells142.wav", sounds::noteReflected, false},
        {"Male14_Hurt12.wav", sounds::enemyHurt, false},
        {"Female_Hurt08.wav", sounds::playerHurt, false},
        {"Pickup_GuitarRiff13.wav", sounds::playerStunned, false},
        {"Squish_Wet_FleshBlood18.wav", sounds::gumSquelchHeavy, false},
        {"Squish_WetSlime6.wav", sounds::gumSquelchLight, false},
        {"Pickup_GuitarRiff01.wav", sounds::shockwave, false},
        {"Pickup_GuitarRiff05.wav", sounds::loseJingle, false},
        {"Loop_Beatmire.wav", sounds::levelLoop, true},
        {"Menu_Music.wav", sounds::menuMusic, true},
    };

    std::printf("%-28s %8s %3s %9s %9s %9s %6s\n", "file", "seconds", "ch", "loudness", "RMS dBFS",
                "peak dBFS", "seam");
    for (const Output& output : outputs) {
        dsp::Audio audio = output.render();
        dsp::master(audio, output.music ? MusicLoudnessDb : EffectLoudnessDb, CeilingDb, !output.music);
        const dsp::Levels levels = dsp::measure(audio, !output.music);
        const std::string path = std::string(dir) + "/" + output.file;
        if (!dsp::writeWav(path, audio)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        char seam[16] = "-";
        if (output.music) {
            std::snprintf(seam, sizeof(seam), "%.2f", seamRatio(audio));
        }
        std::printf("%-28s %8.3f %3d %9.1f %9.1f %9.1f %6s\n", output.file, levels.seconds, audio.channels,
                    levels.loudnessDb, levels.rmsDb, levels.peakDb, seam);
    }

    if (mp3) {
        const std::string wav = std::string(dir) + "/Menu_Music.wav";
        if (!encodeMp3(wav, std::string(dir) + "/Menu_Music.mp3")) {
            return 1;
        }
        std::remove(wav.c_str());
    }
    return 0;
}
