/*
 * Runs the audio manager against two kinds of output. With no device to open, start-up must still
 * succeed and a sound must load, play and end. With the output captured, the second test changes
 * group volumes step by step and compares each measured level with the first full-volume reading,
 * so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "AudioCapture.h"
#include "SoundFiles.h"
#include "audio/AudioManager.h"

namespace {

// Sets or, for a null value, clears an environment variable, and restores its earlier state on
// leaving the scope. It keeps the name as a bare pointer, so the string must outlive the object;
// literals do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        const char* old = std::getenv(name);
        // Kept apart from the text because a variable that was set but empty must come back as
        // empty, not unset.
        had = old != nullptr;
        if (had) {
            // Copied because the pointer from getenv may not survive the setenv below.
            previous = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (had) {
            setenv(name, previous.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    bool had = false;
    std::string previous;
};

// Counts matching lines, not matches: a line holding the text twice counts once, and a last line
// without a newline still counts.
int countLines(const std::string& text, const std::string& containing)
{
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (text.substr(start, end - start).find(containing) != std::string::npos) {
            ++count;
        }
        start = end + 1;
    }
    return count;
}

TEST(AudioOutput, FallsBackToSilentOutputWhenNoDeviceOpens)
{
    SoundFolder files;
    ASSERT_TRUE(files.writeTone("short.wav", 0.05));
    const struct {
        const char* driver;
        const char* diskFile;
    } cases[] = {
        {"no-such-audio-driver", nullptr},
        {"disk", "/nonexistent-folder/beatmire/output.raw"},  // the driver starts, its device does not open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        // Both variables are set before audio exists and, being declared first, are restored only
        // after it is destroyed.
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv diskFile("SDL_DISKAUDIOFILE", c.diskFile);
        AudioManager audio;
        testing::internal::CaptureStderr();
        const bool initialised = audio.initialize();
        // Fetched before the assertion, so a failed start-up does not leave stderr captured.
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(initialised);
        EXPECT_EQ(countLines(said, "no audio device could be opened"), 1) << said;

        // Everything else works as with a device: sounds load, play and end.
        SoundAsset* sound = audio.loadSound(files.gamePath("short.wav").c_str());
        ASSERT_NE(sound, nullptr);
        ChannelSlot* slot = audio.playOnce(sound, false, EffectsGroup);
        ASSERT_NE(slot, nullptr);
        // The tone lasts 0.05 s; the deadline only keeps a slot that never ends from hanging the
        // run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (audio.isSlotPlaying(slot) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(audio.isSlotPlaying(slot));
        audio.update();
        EXPECT_TRUE(audio.getPlayingSlots().empty());
    }
}

TEST(AudioOutput, PlayingSoundsAreHeardAtTheirGroupVolume)
{
    SoundFolder files;
    // 441 Hz fits 50 whole periods into 0.1 s at 22050 Hz, so the loop has no seam.
    ASSERT_TRUE(files.writeTone("tone.wav", 0.1, 441.0, 0.5));
    // Opened first on whatever output the run uses, as the game's start-up does; the capture
    // then reopens it into the file.
    AudioManager audio;
    ASSERT_TRUE(audio.initialize());
    AudioCapture capture;
    ASSERT_TRUE(capture.start());
    ASSERT_TRUE(audio.initialize());
    SoundAsset* tone = audio.loadSound(files.gamePath("tone.wav").c_str());
    ASSERT_NE(tone, nullptr);

    const double window = 0.2;
    double level = -1;
    ASSERT_TRUE(capture.measureAfter(window, &level));
    EXPECT_LT(level, 0.001) << "nothing plays yet";

    ChannelSlot* music = audio.playLooped(tone, false, MusicGroup);
    ASSERT_NE(music, nullptr);
    // Expected to act as 1.0: the tone's RMS level is 0.5 / sqrt(2), about 0.354, while an
    // unclamped 1.7 would give about 0.601.
    audio.setGroupVolume(MusicGroup, 1.7f);
    double full = -1;
    ASSERT_TRUE(capture.measureAfter(window, &full));
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.03) << "a sine of amplitude 0.5, unchanged";

    audio.setGroupVolume(EffectsGroup, 0.0f);
    ASSERT_TRUE(capture.measureAfter(window, &level));
    EXPECT_NEAR(level / full, 1.0, 0.05) << "the effects volume leaves the music alone";

    audio.setGroupVolume(MusicGroup, 0.5f);
    ASSERT_TRUE(capture.measureAfter(window, &level));
    EXPECT_NEAR(level / full, 0.5, 0.05);

    // RMS ignores sign, so an unclamped -0.3 would measure about 0.106 rather than silence.
    audio.setGroupVolume(MusicGroup, -0.3f);
    ASSERT_TRUE(capture.measureAfter(window, &level));
    EXPECT_LT(level, 0.001) << "a group at volume 0 is silent";

    // Started after its group was silenced, on the very slot that was silenced: never heard, not
    // even before the next volume call; then heard at the group's new volume.
    audio.stopAll();
    // Read before the sound starts, so the measured stretch includes its very first sample.
    const int64_t restart = capture.framesWritten();
    ASSERT_EQ(audio.playLooped(tone, false, MusicGroup), music);
    ASSERT_TRUE(capture.waitForFrames(restart + AudioCapture::framesFor(0.3)));
    ASSERT_TRUE(capture.measure(restart, AudioCapture::framesFor(0.3), &level));
    EXPECT_LT(level, 0.001) << "a sound of a muted group is silent from its first sample";
    // The sound is not started again: the new volume has to reach the loop already playing.
    audio.setGroupVolume(MusicGroup, 1.0f);
    ASSERT_TRUE(capture.measureAfter(window, &level));
    EXPECT_NEAR(level / full, 1.0, 0.05);

    audio.stopAll();
    ASSERT_TRUE(capture.measureAfter(window, &level));
    EXPECT_LT(level, 0.001);
}

}  // namespace
