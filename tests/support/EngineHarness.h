#pragma once
// Runs real frames of the real main loop: a real SDL window and OpenGL context (under Xvfb in the
// test run), with scripted input and a scripted clock fed through the platform's journal seam.
//
//   EngineRun run(800, 600);                   // SystemInit with a client area of 800 x 600
//   ASSERT_TRUE(run.started());
//   RegisterGameStates();                      // or RegisterState(...) with a test's callbacks
//   SetInitialState(StateLogo);
//   run.at(2).tap(KeySpace);                   // Space down in frame 2, up in frame 3
//   run.at(5).moveCursor(400, 300).press(MouseLeft);
//   run.at(8).release(MouseLeft);
//   run.at(9).check([] { EXPECT_EQ(currentState, StateMainMenu); }).capture();
//   run.runFrames(10);                         // frames 0-9, then the loop quits (or stopWhen)
//   EXPECT_EQ(run.picture(9).at(400, 300), 0xFF000000u);
//
// Frames are counted as the engine counts them (frameCount): frame 0 is the first frame of
// RunMainLoop. What is scheduled for frame N reaches the engine in frame N's SystemUpdate;
// check and capture run at the end of frame N, after its draw and before its swap. Keys and
// buttons stay down from press to release, as a person holds them; a press and a release in the
// same frame count as down in that frame only, as a tap shorter than a frame does. The cursor is in client
// pixels, y downwards, and starts at (0, 0); the window starts with the keyboard focus and Caps Lock off; no
// pad is connected.
//
// The clock advances by the frame's work time (1/60 s unless frameWork says otherwise) between
// the start and the end of every frame, and by whatever the limiter sleeps, without any real
// sleeping; it restarts at zero each frame, so frameTime is exactly the work time plus the sleeps
// (exactly 1.0 / 60.0 by default). runFrames(n) makes frame n - 1 the last by setting nextState to
// GameStateQuit after its draw; the current state's free and unload then run as in the game.
//
// record(path) writes the run's readings into a journal; a later run's replay(path) feeds them back
// instead of the script, which keeps a session as a regression test. Game start-up that follows
// SystemInit (meshes, textures, audio) runs between the constructor and runFrames, and its
// release between runFrames and the destructor, as in the game's entry point.
//
// One EngineRun at a time; run once. Its destructor shuts the engine down (SystemExit), empties
// the state table and returns the platform to its live readings.

#include "KEInput.h"
#include "KEStateManager.h"
#include "Platform/Platform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// A frame read back from the back buffer: 0xAARRGGBB, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // Client pixel (x, y), y downwards; 0 outside the picture.
    uint32_t at(int x, int y) const;
    // How many pixels have exactly this colour.
    int count(uint32_t argb) const;
};

// A sleep the frame limiter asked for.
struct SleepCall {
    int frame;
    unsigned milliseconds;
};

class EngineRun;

// What happens in one frame; every call returns the frame, so calls chain.
class ScriptFrame {
public:
    ScriptFrame& press(uint8_t keyOrButton);
    ScriptFrame& release(uint8_t keyOrButton);
    // Down in this frame, up in the next: triggered exactly once.
    ScriptFrame& tap(uint8_t keyOrButton);
    ScriptFrame& moveCursor(int x, int y);
    ScriptFrame& wheel(float notches);
    ScriptFrame& focus(bool hasFocus);
    ScriptFrame& capsLock(bool on);
    // The user asks to close the window (its close button).
    ScriptFrame& requestClose();
    // Null unplugs the pad. Its plug is noticed at the next full poll.
    ScriptFrame& pad(int index, const PlatformPadState* state);
    // As a pad plugged in is reported: the pad, and the event that has the engine look at once.
    ScriptFrame& plugPad(int index, const PlatformPadState* state);
    // From this frame on the pads are read live, where SDL's virtual game controller is attached
    // with this state (null detaches it); its plug comes with the event SDL sends for one.
    ScriptFrame& virtualPad(const PlatformPadState* state, bool withMotors = true);
    // From this frame on, the time a frame's work takes before the limiter runs.
    ScriptFrame& frameWork(double seconds);
    ScriptFrame& check(std::function<void()> callback);
    ScriptFrame& capture();

private:
    friend class EngineRun;
    ScriptFrame(EngineRun* run, int frame) : run_(run), frame_(frame) {}
    ScriptFrame& add(std::function<void()> action);
    EngineRun* run_;
    int frame_;
};

// Mouse buttons and keys share press and release: codes below MouseButtonCount are the mouse
// buttons (MouseLeft, MouseRight, MouseMiddle), which no key the game reads uses.
class EngineRun {
public:
    explicit EngineRun(int width = 800, int height = 600, const char* title = "Beatmire");
    ~EngineRun();
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    // SystemInit succeeded.
    bool started() const { return started_; }

    ScriptFrame at(int frame) { return ScriptFrame(this, frame); }

    // Runs the main loop for at most this many frames; returns the number of frames run.
    int runFrames(int frames);
    // Ends the run after the first frame at whose end the condition holds (checked after that
    // frame's checks), e.g. stopWhen([] { return currentState == StateMainMenu; }).
    void stopWhen(std::function<bool()> condition) { stopCondition_ = std::move(condition); }

    // Instead of the script, the readings of a journal file (recorded by an earlier run).
    bool replay(const char* journalPath);
    // Writes every reading of this run into a journal file.
    bool record(const char* journalPath);

    // The picture captured at the end of a frame; empty when none was captured there.
    const Picture& picture(int frame) const;
    const std::vector<SleepCall>& sleeps() const { return sleeps_; }
    // How often the clock was read in a frame.
    int clockReads(int frame) const;

    // The calendar time the run reports (the game seeds its random numbers with it).
    void setCalendarTime(int64_t seconds) { calendarTime_ = seconds; }

private:
    friend class ScriptFrame;
    void applyDueActions();
    void queueEvent(PlatformEventType type, int code, float wheel);
    void frameDrawn();
    static void FrameDrawnHook();

    struct Source;
    Source* source_;
    bool started_ = false;
    bool running_ = false;
    int lastFrame_ = 0;
    int appliedThrough_ = -1;
    std::map<int, std::vector<std::function<void()>>> actions_;
    std::map<int, std::vector<std::function<void()>>> checks_;
    std::function<bool()> stopCondition_;
    std::map<int, Picture> pictures_;
    std::vector<SleepCall> sleeps_;
    std::map<int, int> clockReads_;
    bool virtualPads_ = false;
    bool virtualAttached_ = false;
    uint64_t workTicks_ = 0;
    uint64_t sleptTicks_ = 0;
    int clockFrame_ = -1;
    int64_t calendarTime_ = 1700000000;
    const char* savedTitle_ = nullptr;
};
