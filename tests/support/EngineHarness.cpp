/*
 * Plays a per-frame script against the engine's real main loop. Actions and checks wait in maps
 * keyed by frame number; the input and clock readings first call applyDueActions, so scripted
 * changes take effect when the engine next asks for a reading. After a frame is drawn, the hook
 * runs that frame's checks and decides whether the loop should quit. The constructor installs the
 * source and the hook before SystemInit, runFrames plays the script, and the destructor undoes the
 * setup. The static hook finds its run through activeRun.
 */
#include "EngineHarness.h"

#include "EngineState.h"
#include "GameIdentity.h"
#include "KEDebugUI.h"
#include "KEGraphicsOGL.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Platform/PlatformScripted.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// 1/60 s is a whole number of ticks, so the default frame time is exactly 1.0 / 60.0.
constexpr uint64_t TicksPerSecond = 60000000;
constexpr uint64_t TicksPerMillisecond = TicksPerSecond / 1000;

// The run that owns the platform source and the draw hook; null between runs. A second run
// constructed meanwhile leaves it alone.
EngineRun* activeRun = nullptr;

// Rounds to the nearest tick, so a fraction such as 1.0 / 60.0 becomes exactly 1000000. Zero and
// negative times give 0, which keeps the unsigned result from wrapping.
uint64_t TicksOf(double seconds)
{
    return seconds > 0.0 ? static_cast<uint64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond)))
                         : 0;
}

}  // namespace

uint32_t Picture::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Rows lie one after another from the top: in a picture 800 wide, (3, 2) is element 2 * 800 +
    // 3 = 1603.
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

int Picture::count(uint32_t argb) const
{
    int n = 0;
    for (uint32_t p : pixels) {
        n += p == argb ? 1 : 0;
    }
    return n;
}

// The scripted readings: each reading first brings the script up to the current frame.
struct EngineRun::Source final : PlatformScriptedInput {
    explicit Source(EngineRun* owner) : run(owner) {}
    EngineRun* run;

    bool pollEvent(PlatformEvent* event) override
    {
        run->applyDueActions();
        return PlatformScriptedInput::pollEvent(event);
    }

    void cursorClientPosition(int* x, int* y) override
    {
        run->applyDueActions();
        PlatformScriptedInput::cursorClientPosition(x, y);
    }

    bool keyboardFocus() override
    {
        run->applyDueActions();
        return focus;
    }

    bool capsLockOn() override
    {
        run->applyDueActions();
        return capsLock;
    }

    // The first read in a frame returns 0 and clears the sleep total; later reads return the work
    // time plus what has been slept since. With the default work of 1000000 ticks and one 2 ms
    // sleep, a later read gives 1120000 ticks, about 18.7 ms. Outside runFrames it returns 0 and
    // counts nothing.
    uint64_t performanceCounter() override
    {
        run->applyDueActions();
        if (!run->running_) {
            return 0;
        }
        run->clockReads_[engineClock.frameCount] += 1;
        if (run->clockFrame_ != engineClock.frameCount) {
            run->clockFrame_ = engineClock.frameCount;
            run->sleptTicks_ = 0;
            return 0;
        }
        return run->workTicks_ + run->sleptTicks_;
    }

    uint64_t performanceFrequency() override { return TicksPerSecond; }
    int64_t calendarTime() override { return run->calendarTime_; }

    bool padState(int index, PlatformPadState* state) override
    {
        run->applyDueActions();
        // Once virtualPad has taken effect, the base class's reading is used for the rest of the
        // run and the states set by pad are no longer consulted.
        if (run->virtualPads_) {
            return PlatformSource::padState(index, state);
        }
        return PlatformScriptedInput::padState(index, state);
    }

    // Returns at once and moves the scripted clock instead: 5 ms adds 300000 ticks, which the next
    // clock read in the same frame includes.
    void sleepMilliseconds(unsigned milliseconds) override
    {
        run->sleeps_.push_back(SleepCall{engineClock.frameCount, milliseconds});
        run->sleptTicks_ += milliseconds * TicksPerMillisecond;
    }
};

ScriptFrame& ScriptFrame::add(std::function<void()> action)
{
    run_->actions_[frame_].push_back(std::move(action));
    return *this;
}

ScriptFrame& ScriptFrame::press(uint8_t code)
{
    EngineRun* run = run_;
    // The lambda holds the run and the code by value, not this, because a ScriptFrame is usually a
    // temporary that is gone before the action runs.
    return add([run, code] {
        run->queueEvent(code < MouseButtonCount ? PlatformEventMouseDown : PlatformEventKeyDown, code, 0.0f);
    });
}

ScriptFrame& ScriptFrame::release(uint8_t code)
{
    EngineRun* run = run_;
    return add([run, code] {
        run->queueEvent(code < MouseButtonCount ? PlatformEventMouseUp : PlatformEventKeyUp, code, 0.0f);
    });
}

// Schedules the release one frame later but returns this frame, so calls chained after it still
// apply to the frame of the press.
ScriptFrame& ScriptFrame::tap(uint8_t code)
{
    run_->at(frame_ + 1).release(code);
    return press(code);
}

ScriptFrame& ScriptFrame::moveCursor(int x, int y)
{
    EngineRun* run = run_;
    return add([run, x, y] {
        run->source_->cursorX = x;
        run->source_->cursorY = y;
    });
}

ScriptFrame& ScriptFrame::wheel(float notches)
{
    EngineRun* run = run_;
    return add([run, notches] { run->queueEvent(PlatformEventMouseWheel, 0, notches); });
}

ScriptFrame& ScriptFrame::focus(bool hasFocus)
{
    EngineRun* run = run_;
    return add([run, hasFocus] { run->source_->focus = hasFocus; });
}

ScriptFrame& ScriptFrame::capsLock(bool on)
{
    EngineRun* run = run_;
    return add([run, on] { run->source_->capsLock = on; });
}

ScriptFrame& ScriptFrame::requestClose()
{
    EngineRun* run = run_;
    return add([run] { run->queueEvent(PlatformEventClose, 0, 0.0f); });
}

ScriptFrame& ScriptFrame::pad(int index, const PlatformPadState* state)
{
    // Checked while scheduling, because the action later indexes the source's pad arrays without a
    // check.
    if (index < 0 || index >= PlatformMaxPads) {
        ADD_FAILURE() << "no pad " << index;
        return *this;
    }
    EngineRun* run = run_;
    bool connected = state != nullptr;
    // Copied now, so the caller may change or discard its state after the call. A null state
    // becomes a zeroed reading marked as not connected.
    PlatformPadState reading = connected ? *state : PlatformPadState{};
    return add([run, index, connected, reading] {
        run->source_->padConnected[index] = connected;
        run->source_->pads[index] = reading;
    });
}

ScriptFrame& ScriptFrame::virtualPad(const PlatformPadState* state, bool withMotors)
{
    EngineRun* run = run_;
    bool connected = state != nullptr;
    PlatformPadState reading = connected ? *state : PlatformPadState{};
    return add([run, connected, reading, withMotors] {
        run->virtualPads_ = true;
        if (!connected) {
            PlatformDetachVirtualPad();
            run->virtualAttached_ = false;
            return;
        }
        bool attached = PlatformAttachVirtualPad(withMotors);
        EXPECT_TRUE(attached) << "SDL's virtual game controller";
        PlatformSetVirtualPad(reading);
        // SDL reports a plugged controller with an event; the script's events stand for SDL's.
        if (!run->virtualAttached_) {
            run->queueEvent(PlatformEventPadAdded, 0, 0.0f);
        }
        run->virtualAttached_ = attached;
    });
}

ScriptFrame& ScriptFrame::plugPad(int index, const PlatformPadState* state)
{
    pad(index, state);
    EngineRun* run = run_;
    return add([run] { run->queueEvent(PlatformEventPadAdded, 0, 0.0f); });
}

ScriptFrame& ScriptFrame::frameWork(double seconds)
{
    EngineRun* run = run_;
    uint64_t ticks = TicksOf(seconds);
    return add([run, ticks] { run->workTicks_ = ticks; });
}

ScriptFrame& ScriptFrame::check(std::function<void()> callback)
{
    run_->checks_[frame_].push_back(std::move(callback));
    return *this;
}

ScriptFrame& ScriptFrame::capture()
{
    EngineRun* run = run_;
    int frame = frame_;
    // Captures the frame number by value and fills that frame's picture. Capturing twice in one
    // frame overwrites the first picture.
    return check([run, frame] {
        Picture& picture = run->pictures_[frame];
        picture.width = engineWindow.clientWidth > 0 ? engineWindow.clientWidth : 0;
        picture.height = engineWindow.clientHeight > 0 ? engineWindow.clientHeight : 0;
        size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        std::vector<uint8_t> rgba(count * 4);
        picture.pixels.assign(count, 0);
        if (count == 0) {
            return;
        }
        // Squares still gathered for drawing must reach the back buffer before it is read, or they
        // would be absent from the picture.
        FlushQuads();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // OpenGL's rows run bottom to top.
        for (int y = 0; y < picture.height; ++y) {
            // Picture row 0 comes from the last row read: at height 600, y = 0 takes row 599 and y
            // = 599 takes row 0.
            const uint8_t* row =
                rgba.data() + static_cast<size_t>(picture.height - 1 - y) * picture.width * 4;
            for (int x = 0; x < picture.width; ++x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 4;
                // Reorders the bytes R, G, B, A into 0xAARRGGBB: 12, 34, 56, FF in hexadecimal
                // become 0xFF123456.
                picture.pixels[static_cast<size_t>(y) * picture.width + x] =
                    (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        }
    });
}

EngineRun::EngineRun(int width, int height, const char* title) : source_(new Source(this))
{
    if (activeRun != nullptr) {
        ADD_FAILURE() << "only one EngineRun at a time";
        return;
    }
    // Set before SystemInit, together with the source and the hook, so that the platform readings
    // made during start-up already come from the script's source.
    activeRun = this;
    workTicks_ = TicksOf(1.0 / 60.0);
    PlatformSetSource(source_);
    frameDrawnHook = &EngineRun::FrameDrawnHook;
    // Saved before applyGameIdentity and SystemInit run, so the destructor can put back the title
    // that stood before this run.
    savedTitle_ = engineWindow.windowTitle;
    applyGameIdentity();
    started_ = SystemInit(title, width, height);
    if (!started_) {
        ADD_FAILURE() << "SystemInit failed";
        return;
    }
    // Test processes run side by side in one folder: sharing the debug interface's settings file
    // there, one would read it while another writes it.
    DebugUIKeepNoLayout();
}

EngineRun::~EngineRun()
{
    // A run that was refused because another was active skips all of this and frees only its own
    // source, leaving the active run's setup intact.
    if (activeRun == this) {
        if (started_) {
            SystemExit();
        }
        frameDrawnHook = nullptr;
        ClearStates();
        nextState = currentState = previousState = 0;
        // As a new process would find it.
        engineWindow.windowTitle = savedTitle_;
        PlatformStopRecording();
        PlatformSetSource(nullptr);
        activeRun = nullptr;
    }
    // Freed last, after the platform has been switched away from it.
    delete source_;
}

int EngineRun::runFrames(int frames)
{
    if (!started_ || frames <= 0) {
        return 0;
    }
    // Frames count from 0, so runFrames(10) makes frame 9 the last.
    lastFrame_ = frames - 1;
    running_ = true;
    RunMainLoop();
    running_ = false;
    return engineClock.frameCount;
}

bool EngineRun::replay(const char* journalPath)
{
    return PlatformStartPlayback(journalPath);
}

bool EngineRun::record(const char* journalPath)
{
    return PlatformStartRecording(journalPath);
}

// Returns a reference into the map, which stays valid while other frames are captured. Frames
// without a capture share one empty picture.
const Picture& EngineRun::picture(int frame) const
{
    static const Picture none;
    auto found = pictures_.find(frame);
    return found != pictures_.end() ? found->second : none;
}

int EngineRun::clockReads(int frame) const
{
    auto found = clockReads_.find(frame);
    return found != clockReads_.end() ? found->second : 0;
}

// Runs the actions of every frame not yet applied, in frame order and, within a frame, in the
// order they were scheduled. Repeated readings in one frame therefore apply them once. An action
// scheduled for a frame already passed here does not run, and an action must not schedule another
// for its own frame, since that would grow the list being walked.
void EngineRun::applyDueActions()
{
    if (!running_) {
        return;
    }
    while (appliedThrough_ < engineClock.frameCount) {
        ++appliedThrough_;
        auto found = actions_.find(appliedThrough_);
        if (found != actions_.end()) {
            for (auto& action : found->second) {
                action();
            }
        }
    }
}

void EngineRun::queueEvent(PlatformEventType type, int code, float wheel)
{
    source_->queue(type, code, wheel);
}

void EngineRun::frameDrawn()
{
    auto found = checks_.find(engineClock.frameCount);
    if (found != checks_.end()) {
        for (auto& check : found->second) {
            check();
        }
    }
    // Tested after the checks, so a state change requested by a check in the last frame is
    // overridden by the quit. The stop condition is not evaluated once the last frame is reached.
    if (engineClock.frameCount >= lastFrame_ || (stopCondition_ && stopCondition_())) {
        nextState = GameStateQuit;
    }
}

void EngineRun::FrameDrawnHook()
{
    if (activeRun != nullptr) {
        activeRun->frameDrawn();
    }
}
