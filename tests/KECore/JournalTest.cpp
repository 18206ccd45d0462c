#include "EngineHarness.h"
#include "EngineState.h"
#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A state that takes every kind of reading and shows what it saw in its log and in the colour
// it clears the frame to.
std::vector<std::string> seen;
Vec2 walker;

void WalkerInit()
{
    walker = Vec2();
}

void WalkerUpdate()
{
    if (IsKeyDown('D')) {
        walker.x += 3;
    }
    if (IsKeyTriggered(KeySpace)) {
        walker.y += 10;
    }
    if (IsMouseDown(MouseLeft)) {
        walker = engineInput.mousePosition;
    }
    std::ostringstream line;
    line << engineClock.frameCount << " walker " << walker.x << "," << walker.y << " wheel "
         << engineInput.mouseWheel << " focus " << WindowHasFocus() << " caps " << PlatformIsCapsLockOn()
         << " time " << engineClock.frameTime << " calendar " << ReadCalendarTime() << " pad "
         << gamepads[1].connected << " " << gamepads[1].thumbLX << " open " << engineWindow.windowOpen;
    seen.push_back(line.str());
}

void WalkerDraw()
{
    uint32_t red = static_cast<uint32_t>(static_cast<int>(walker.x) & 0xFF);
    uint32_t green = static_cast<uint32_t>(static_cast<int>(walker.y) & 0xFF);
    SetClearColor(0xFF000000u | (red << 16) | (green << 8) | 0x40u);
    ClearFrame();
}

void RegisterWalker()
{
    RegisterState(1, nullptr, WalkerInit, WalkerUpdate, WalkerDraw, nullptr, nullptr);
    SetInitialState(1);
}

std::string TempJournal(const char* name)
{
    return std::string("/tmp/beatmire-") + name + "-" + std::to_string(getpid()) + ".journal";
}

// The scripted session: keys, buttons, cursor, wheel, focus, Caps Lock, a pad, slow frames.
void Script(EngineRun& run)
{
    PlatformPadState pad = {};
    pad.thumbLX = -20000;
    run.setCalendarTime(1234567);
    run.at(0).pad(1, &pad);
    run.at(1).press('D');
    // Two seconds in one frame bring the next full poll of the pads forward to frame 3.
    run.at(2).frameWork(2.0);
    run.at(3).frameWork(1.0 / 60.0);
    run.at(4).release('D').tap(KeySpace);
    run.at(6).moveCursor(200, 100).press(MouseLeft).wheel(-1.0f);
    run.at(7).release(MouseLeft).capsLock(true).frameWork(0.005);
    run.at(9).focus(false).frameWork(1.0 / 60.0);
    run.at(11).requestClose();
}

// Records the scripted session into a journal file.
void RecordScript(const std::string& path)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    RegisterWalker();
    ASSERT_TRUE(run.record(path.c_str()));
    Script(run);
    run.runFrames(200);
}

struct Outcome {
    std::vector<std::string> log;
    Picture last;
    int frames = 0;
};

TEST(JournalTest, ARecordedSessionReplaysFrameForFrame)
{
    std::string path = TempJournal("roundtrip");
    Outcome recorded;
    {
        EngineRun run(320, 240);
        ASSERT_TRUE(run.started());
        seen.clear();
        RegisterWalker();
        ASSERT_TRUE(run.record(path.c_str()));
        Script(run);
        run.at(11).capture();
        recorded.frames = run.runFrames(200);
        recorded.log = seen;
        recorded.last = run.picture(11);
    }
    ASSERT_EQ(recorded.frames, 12);
    // Every key pressed is in the file: nobody but its owner reads it (Windows keeps that in the
    // folder's access list, which the mode bits do not show).
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
#ifndef _WIN32
    EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
    // The session did what the script says, so the comparison below compares something.
    EXPECT_NE(recorded.log[3].find("walker 9,0"), std::string::npos) << recorded.log[3];
    EXPECT_NE(recorded.log[3].find("time 2 calendar 1234567 pad 1 -20000"), std::string::npos)
        << recorded.log[3];
    EXPECT_NE(recorded.log[6].find("walker 40,20 wheel -1"), std::string::npos) << recorded.log[6];
    EXPECT_NE(recorded.log[8].find("caps 1 time 0.016 "), std::string::npos) << recorded.log[8];
    EXPECT_NE(recorded.log[11].find("focus 0"), std::string::npos) << recorded.log[11];
    EXPECT_NE(recorded.log[11].find("open 0"), std::string::npos);

    Outcome replayed;
    {
        EngineRun run(320, 240);
        ASSERT_TRUE(run.started());
        seen.clear();
        RegisterWalker();
        ASSERT_TRUE(run.replay(path.c_str()));
        run.at(11).capture();
        replayed.frames = run.runFrames(200);
        replayed.log = seen;
        replayed.last = run.picture(11);
        EXPECT_FALSE(PlatformPlaybackEnded());
        EXPECT_TRUE(run.sleeps().empty());
    }
    // A replay that reached the journal's end says nothing and leaves the exit code alone.
    EXPECT_FALSE(ReplayFellShort());
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.log, recorded.log);
    ASSERT_EQ(replayed.last.pixels.size(), recorded.last.pixels.size());
    EXPECT_TRUE(replayed.last.pixels == recorded.last.pixels);
    EXPECT_EQ(recorded.last.at(10, 10), 0xFF281440u);
    std::remove(path.c_str());
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    std::fclose(file);
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Replays a journal for at most the given frames; returns what the replay wrote to standard error.
std::string ReplayErrors(const std::string& path, int frames,
                         const std::function<void(EngineRun&)>& during = nullptr)
{
    testing::internal::CaptureStderr();
    {
        EngineRun run(320, 240);
        EXPECT_TRUE(run.started());
        RegisterWalker();
        EXPECT_TRUE(run.replay(path.c_str()));
        if (during) {
            during(run);
        }
        // A playback that falls short ends in a close request, so the session ends by itself.
        EXPECT_LT(run.runFrames(frames), 1000);
    }
    return testing::internal::GetCapturedStderr();
}

TEST(JournalTest, AReplayThatFallsShortOfItsJournalSaysSoOnceAndWhere)
{
    std::string path = TempJournal("source");
    ASSERT_NO_FATAL_FAILURE(RecordScript(path));
    std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 200u);

    struct Case {
        std::vector<unsigned char> bytes;
        int frames;
        const char* says;
    };
    std::vector<Case> cases;
    // Cut short at several places, the last inside the record that ends the journal.
    for (size_t cut : {size_t(8), size_t(9), size_t(50), bytes.size() / 2, bytes.size() - 3}) {
        cases.push_back({{bytes.begin(), bytes.begin() + static_cast<long>(cut)}, 1000, "cut short"});
    }
    cases[0].says = "before its first frame";
    // Bytes overwritten at a steady stride.
    for (unsigned char junk : {0x00, 0x45, 0xFF}) {
        std::vector<unsigned char> copy = bytes;
        for (size_t i = 20; i < copy.size(); i += 37) {
            copy[i] = junk;
        }
        cases.push_back({copy, 1000, "short of the journal's end"});
    }
    // One bit of a cursor reading, which still reads as a cursor reading.
    std::vector<unsigned char> oneBit = bytes;
    for (size_t i = oneBit.size() / 2; i < oneBit.size(); ++i) {
        if (oneBit[i] == 'C') {
            oneBit[i + 1] ^= 1;
            break;
        }
    }
    cases.push_back({oneBit, 1000, "a record is damaged"});
    // The whole journal, but a session that ends earlier than the recorded one.
    cases.push_back({bytes, 5, "at frame 4, short of the journal's end: the session"});

    std::string damagedPath = TempJournal("damaged");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        ASSERT_NO_FATAL_FAILURE(WriteBytes(damagedPath, cases[i].bytes));
        std::string errors = ReplayErrors(damagedPath, cases[i].frames);
        EXPECT_TRUE(ReplayFellShort());
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(cases[i].says), std::string::npos) << errors;
        EXPECT_NE(errors.find(damagedPath), std::string::npos) << errors;
    }
    std::remove(path.c_str());
    std::remove(damagedPath.c_str());
}

void PushLiveKey(SDL_EventType type, SDL_Keycode key)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

TEST(JournalTest, OnlyTheUsersCloseRequestReachesAReplayAndEndsIt)
{
    std::string path = TempJournal("closed");
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(RecordScript(path));
    std::vector<std::string> recorded = seen;

    // Keys, buttons, and Alt and F4 apart change nothing of the replay.
    seen.clear();
    std::string errors = ReplayErrors(path, 1000, [](EngineRun& run) {
        run.at(1).check([] {
            PushLiveKey(SDL_KEYDOWN, SDLK_SPACE);
            PushLiveKey(SDL_KEYDOWN, SDLK_F4);
            PushLiveKey(SDL_KEYDOWN, SDLK_LALT);
            SDL_Event click = {};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&click);
        });
        run.at(3).check([] {
            PushLiveKey(SDL_KEYUP, SDLK_LALT);
            PushLiveKey(SDL_KEYDOWN, SDLK_F4);
        });
    });
    EXPECT_EQ(seen, recorded);
    EXPECT_FALSE(ReplayFellShort());
    EXPECT_EQ(errors, "");

    // The window's close button, and Alt+F4, end it in the next frame.
    const std::function<void()> closes[] = {
        [] {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        },
        [] {
            PushLiveKey(SDL_KEYDOWN, SDLK_LALT);
            PushLiveKey(SDL_KEYDOWN, SDLK_F4);
        },
    };
    for (const std::function<void()>& close : closes) {
        int frames = 0;
        errors = ReplayErrors(path, 1000, [&](EngineRun& run) {
            run.at(2).check(close);
            run.stopWhen([&] {
                frames = engineClock.frameCount + 1;
                return false;
            });
        });
        EXPECT_EQ(frames, 4);
        EXPECT_TRUE(ReplayFellShort());
        EXPECT_NE(errors.find("at frame 3, short of the journal's end: the window was closed"),
                  std::string::npos)
            << errors;
    }
    std::remove(path.c_str());
}

TEST(JournalTest, APlaybackThatEndsAtOnceHoldsAFreshSessionsReadings)
{
    auto write = [](const std::string& path, const std::vector<unsigned char>& bytes) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("KILNJRN2", file);
        if (!bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        }
        std::fclose(file);
    };
    // The cursor at (5, 7), pad 0 connected, no focus; then a journal with no records at all.
    std::string first = TempJournal("readings");
    std::string empty = TempJournal("empty");
    write(first, {'C', 5, 0, 0, 0, 7, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'F', 0});
    write(empty, {});

    int x = 0;
    int y = 0;
    PlatformPadState pad = {};
    ASSERT_TRUE(PlatformStartPlayback(first.c_str()));
    PlatformGetCursorClientPosition(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_TRUE(PlatformGetPadState(0, &pad));
    EXPECT_FALSE(PlatformHasKeyboardFocus());

    ASSERT_TRUE(PlatformStartPlayback(empty.c_str()));
    PlatformGetCursorClientPosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(PlatformGetPadState(0, &pad));
    EXPECT_TRUE(PlatformHasKeyboardFocus());
    EXPECT_TRUE(PlatformPlaybackEnded());
    PlatformSetSource(nullptr);
    std::remove(first.c_str());
    std::remove(empty.c_str());
}

TEST(JournalTest, AFileThatIsNoJournalIsRefused)
{
    std::string path = TempJournal("notajournal");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("KILNJRN", file);
    std::fclose(file);
    EXPECT_FALSE(PlatformStartPlayback(path.c_str()));
    EXPECT_FALSE(PlatformStartPlayback("/nonexistent/journal"));
    EXPECT_FALSE(PlatformPlaybackEnded());
    std::remove(path.c_str());
}

}  // namespace

#ifndef _WIN32
// The journal holds every key pressed: it is written only into a regular file of the user's own,
// mode 0600, never through a link planted under its name or into a file of someone else's, and the
// refusal says why. (Links, FIFOs and file owners of this kind are POSIX's.)
TEST(JournalTest, ARecordingWritesOnlyIntoTheUsersOwnRegularFile)
{
    const std::string folder = TempJournal("owned");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string kept = folder + "/kept";
    const std::string keptText = "someone's own text";
    WriteBytes(kept, {keptText.begin(), keptText.end()});
    ASSERT_EQ(chmod(kept.c_str(), 0666), 0);
    const std::string journal = folder + "/journal";

    struct Case {
        const char* what;
        std::function<bool()> plant;
        const char* says;            // null: the recording starts
        const char* path = nullptr;  // instead of the journal's own
    };
    const Case cases[] = {
        {"a link to a file", [&] { return symlink(kept.c_str(), journal.c_str()) == 0; }, "symbolic link"},
        {"a link to nothing", [&] { return symlink((folder + "/made").c_str(), journal.c_str()) == 0; },
         "symbolic link"},
        {"a file of another user's",
         [&] {
             return link(kept.c_str(), journal.c_str()) == 0 &&
                    chown(kept.c_str(), geteuid() + 1, getegid()) == 0;
         },
         "belongs to another user"},
        {"a FIFO", [&] { return mkfifo(journal.c_str(), 0666) == 0; }, "not a regular file"},
        {"a folder", [&] { return mkdir(journal.c_str(), 0777) == 0; }, "not a regular file"},
        {"a device that is always full", [] { return true; }, "not a regular file", "/dev/full"},
        {"the user's own file, open to all", [&] { return link(kept.c_str(), journal.c_str()) == 0; },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.plant()) {
            // Giving a file away needs privileges this run may not have.
            std::remove(journal.c_str());
            rmdir(journal.c_str());
            continue;
        }
        const std::string path = c.path != nullptr ? c.path : journal;
        bool started = PlatformStartRecording(path.c_str());
        PlatformStopRecording();
        std::vector<unsigned char> after = ReadBytes(kept);
        struct stat info;
        ASSERT_EQ(stat(kept.c_str(), &info), 0);
        if (c.says != nullptr) {
            EXPECT_FALSE(started);
            EXPECT_NE(std::string(SystemLastError()).find(c.says), std::string::npos) << SystemLastError();
            EXPECT_NE(std::string(SystemLastError()).find(path), std::string::npos) << SystemLastError();
            EXPECT_EQ(std::string(after.begin(), after.end()), keptText);
            EXPECT_EQ(info.st_mode & 0777, 0666u);
            EXPECT_NE(access((folder + "/made").c_str(), F_OK), 0);
        } else {
            EXPECT_TRUE(started) << SystemLastError();
            EXPECT_EQ(std::string(after.begin(), after.begin() + 8), "KILNJRN2");
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        }
        ASSERT_EQ(chown(kept.c_str(), geteuid(), getegid()), 0);
        std::remove(journal.c_str());
        rmdir(journal.c_str());
    }
    std::remove(kept.c_str());
    rmdir(folder.c_str());
}
#endif
