// Any bytes as a sound file, loaded as the game loads its sounds: read whole within the bound,
// checked, and decoded by the sound library on the silent output. Nothing may read outside the
// bytes, and a sound that loads must be one the checks let through.

#include "FuzzTargets.h"
#include "audio/AudioManager.h"
#include "audio/SoundFile.h"

#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

bool fuzzSound(const uint8_t* data, size_t size)
{
    static AudioManager audio;
    static int file = -1;
    if (file < 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        file = memfd_create("sound", 0);
        if (file < 0 || !audio.initialize()) {
            return false;
        }
    }
    if (ftruncate(file, 0) != 0 || (size > 0 && pwrite(file, data, size, 0) != static_cast<ssize_t>(size))) {
        return false;
    }
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", file);
    SoundAsset* sound = audio.loadSound(path);
    if (sound == nullptr) {
        return true;
    }
    char why[256];
    const bool acceptable = soundFileAcceptable(data, size, why, sizeof why);
    audio.releaseSound(sound);
    return acceptable && audio.getSoundCount() == 0;
}
