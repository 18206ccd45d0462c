#pragma once
// Listens to what the game plays. SDL's disk audio driver writes the mixed output to a file in
// real time; this points it at a fresh file and measures stretches of that recording.
//
//     AudioCapture capture;
//     ASSERT_TRUE(capture.start());             // before the audio output opens
//     ASSERT_TRUE(audioManager.initialize());   // opens, or reopens, the output into the file
//     ... start the music ...
//     double level = 0;
//     ASSERT_TRUE(capture.measureAfter(0.2, &level));   // the next 0.2 s of output
//     EXPECT_GT(level, 0.05);
//
// Levels are RMS over both channels, as a fraction of full scale: a sine at amplitude a gives
// a / sqrt(2); silence gives 0. The recording has the AudioManager's output format (signed
// 16-bit stereo at AudioOutputRate). Output reaches the file up to a few tens of milliseconds
// after it is mixed, so measureAfter lets SettleSeconds pass before its stretch begins; a change
// (a volume, a sound started or stopped) made before the call is fully heard in the stretch.
// Waiting is bounded polling on the file's size: a stalled output fails the measurement after
// TimeoutSeconds instead of hanging the test.
//
// start() sets SDL_AUDIODRIVER and SDL_DISKAUDIOFILE; the destructor puts back their earlier
// values and removes the file. An output still writing to the file keeps writing to the unlinked
// file until it is closed or reopened.

#include <cstdint>
#include <string>

class AudioCapture {
public:
    static constexpr double SettleSeconds = 0.1;
    static constexpr double TimeoutSeconds = 10.0;

    AudioCapture() = default;
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Creates the file in a fresh temporary folder and selects the disk driver for it.
    bool start();

    const std::string& filePath() const { return path; }
    // Frames written to the file so far (a frame is one sample per channel).
    int64_t framesWritten() const;
    // Waits until the file holds at least that many frames; false after TimeoutSeconds.
    bool waitForFrames(int64_t frames) const;
    // RMS of frameCount frames from firstFrame; false when they are not all in the file yet.
    bool measure(int64_t firstFrame, int64_t frameCount, double* rms) const;
    // Waits out SettleSeconds, then measures the following stretch of that many seconds.
    bool measureAfter(double seconds, double* rms) const;

    static int64_t framesFor(double seconds);

private:
    std::string folder;
    std::string path;
    bool hadDriver = false;
    bool hadFile = false;
    std::string oldDriver;
    std::string oldFile;
};
