/*
 * Sends SDL's audio output into a temporary raw file through two environment variables, then works
 * out levels from what has been written there. The folder member doubles as the started flag: it
 * stays empty until the temporary folder exists, and the destructor does nothing while it is
 * empty. Waiting and measuring share nothing with the writer except the file, whose size tells how
 * far the recording has come.
 */
#include "AudioCapture.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "audio/AudioManager.h"

namespace {

constexpr int64_t BytesPerFrame = AudioOutputChannels * sizeof(int16_t);

// Keeps unset apart from set-but-empty, so that restore can unset a variable that did not exist
// before.
void remember(const char* name, bool* had, std::string* value)
{
    const char* current = std::getenv(name);
    *had = current != nullptr;
    *value = current != nullptr ? current : "";
}

void restore(const char* name, bool had, const std::string& value)
{
    if (had) {
        setenv(name, value.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

AudioCapture::~AudioCapture()
{
    if (folder.empty()) {
        return;
    }
    restore("SDL_AUDIODRIVER", hadDriver, oldDriver);
    restore("SDL_DISKAUDIOFILE", hadFile, oldFile);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool AudioCapture::start()
{
    if (!folder.empty()) {
        return false;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "beatmire-capture-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    folder = pattern;
    path = folder + "/output.raw";
    // The old values must be read before the setenv calls below overwrite them.
    remember("SDL_AUDIODRIVER", &hadDriver, &oldDriver);
    remember("SDL_DISKAUDIOFILE", &hadFile, &oldFile);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    return true;
}

int64_t AudioCapture::framesWritten() const
{
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    // A file that does not exist yet counts as 0 frames, so waiting may begin before the output
    // opens. The division drops a partly written last frame.
    return error ? 0 : static_cast<int64_t>(bytes) / BytesPerFrame;
}

bool AudioCapture::waitForFrames(int64_t frames) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
    while (framesWritten() < frames) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool AudioCapture::measure(int64_t firstFrame, int64_t frameCount, double* rms) const
{
    if (firstFrame < 0 || frameCount <= 0 || firstFrame + frameCount > framesWritten()) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    file.seekg(firstFrame * BytesPerFrame);
    std::vector<int16_t> samples(static_cast<size_t>(frameCount * AudioOutputChannels));
    file.read(reinterpret_cast<char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    if (!file) {
        return false;
    }
    double sum = 0;
    for (int16_t sample : samples) {
        // Full scale is 32768, so -32768 becomes -1.0 and 16384 becomes 0.5.
        const double value = sample / 32768.0;
        sum += value * value;
    }
    *rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return true;
}

bool AudioCapture::measureAfter(double seconds, double* rms) const
{
    // Counted from the end of the file at the time of the call. At a rate of 48000 with 9600
    // frames written, 0.2 s covers frames 14400 to 23999.
    const int64_t first = framesWritten() + framesFor(SettleSeconds);
    const int64_t count = framesFor(seconds);
    return waitForFrames(first + count) && measure(first, count, rms);
}

int64_t AudioCapture::framesFor(double seconds)
{
    return static_cast<int64_t>(std::llround(seconds * AudioOutputRate));
}
