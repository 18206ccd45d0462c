// Recorded runs through real rooms of the game's layout file: a journal of every reading (keys,
// mouse, clock, calendar time) and a hash of the gameplay state every 30 frames. Replaying the
// journal must give the same hashes on every run and every build; any change to a rule that
// alters play shows here, with the frame where the state first drifted. After an intended change
// of play, record the runs again with BEATMIRE_RECORD_GAMEPLAY=1 and say so in the commit.

#include "PlayRun.h"

#include "GameStates.h"
#include "ScreenRun.h"
#include "gameplay/RoomLayout.h"
#include "level/Level.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint8_t KeyW = 0x57, KeyA = 0x41, KeyS = 0x53, KeyD = 0x44, KeyNext = 'N';
constexpr int HashEvery = 30;

struct Recording {
    const char* name;
    int64_t calendarTime;
    int frames;
    void (*script)(PlayRun&);
};

// Walks a square with the shield up, catching with the left button, through three rooms.
void walkabout(PlayRun& run)
{
    const uint8_t legs[] = {KeyD, KeyW, KeyA, KeyS};
    for (int leg = 0; leg < 8; ++leg) {
        run.at(5 + leg * 55).press(legs[leg % 4]);
        run.at(50 + leg * 55).release(legs[leg % 4]);
        run.pointAt(5 + leg * 55, (leg % 2 ? 150.0f : -150.0f), (leg % 3 ? 120.0f : -120.0f));
    }
    run.at(30).press(MouseLeft);
    run.at(140).release(MouseLeft);
    run.at(200).tap(MouseRight);
    run.at(260).tap(MouseRight);
    run.at(160).tap(KeyNext);
    run.at(330).tap(KeyNext);
}

// Stands its ground, sweeping the shield round, catching and firing the shockwave when it can.
void standingGuard(PlayRun& run)
{
    for (int frame = 1; frame < 480; frame += 6) {
        const float angle = static_cast<float>(frame) * 0.05f;
        run.pointAt(frame, 200.0f * std::cos(angle), 200.0f * std::sin(angle));
    }
    for (int frame = 20; frame < 480; frame += 90) {
        run.at(frame).press(MouseLeft);
        run.at(frame + 60).release(MouseLeft);
        run.at(frame + 70).tap(KeySpace);
    }
    run.at(240).tap(KeyNext);
}

// Presses whatever a fixed generator says, every seven frames.
void scramble(PlayRun& run)
{
    uint32_t state = 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFFu;
    };
    const uint8_t keys[] = {KeyW, KeyA, KeyS, KeyD, MouseLeft};
    bool down[5] = {};
    for (int frame = 3; frame < 480; frame += 7) {
        const uint32_t pick = next() % 8;
        if (pick < 5) {
            down[pick] ? run.at(frame).release(keys[pick]) : run.at(frame).press(keys[pick]);
            down[pick] = !down[pick];
        } else if (pick == 5) {
            run.at(frame).tap(MouseRight);
        } else if (pick == 6) {
            run.at(frame).tap(KeySpace);
        }
        run.pointAt(frame, static_cast<float>(next() % 800) - 400.0f,
                    static_cast<float>(next() % 600) - 300.0f);
    }
    run.at(200).tap(KeyNext);
    run.at(400).tap(KeyNext);
}

const Recording Recordings[] = {
    {"walkabout", 1700000000, 480, walkabout},
    {"standing_guard", 1700003600, 480, standingGuard},
    {"scramble", 1712345678, 480, scramble},
};

// BEATMIRE_GAMEPLAY_DATA names another folder of recordings: the Windows tests record there under
// Wine and replay that on Linux, and the other way round.
std::string dataPath(const char* name, const char* extension)
{
    const char* folder = std::getenv("BEATMIRE_GAMEPLAY_DATA");
    const std::string base = folder ? folder : std::string(BEATMIRE_SOURCE_DIR) + "/tests/game/gameplay/data";
    return base + "/" + name + extension;
}

bool recordingAgain()
{
    return std::getenv("BEATMIRE_RECORD_GAMEPLAY") != nullptr;
}

bool readHashes(const std::string& path, std::vector<PlayHash>& hashes)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        return false;
    }
    PlayHash h;
    while (std::fscanf(file, "%d %" SCNx64, &h.frame, &h.hash) == 2) {
        hashes.push_back(h);
    }
    std::fclose(file);
    return true;
}

// Writes the hashes of a run being recorded again, else holds them against the recorded ones.
void keepOrCompare(const char* name, const std::vector<PlayHash>& hashes, size_t count)
{
    const std::string path = dataPath(name, ".hashes");
    if (recordingAgain()) {
        // Binary, so that both systems write the same bytes.
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        for (const PlayHash& h : hashes) {
            std::fprintf(file, "%d %016" PRIx64 "\n", h.frame, h.hash);
        }
        std::fclose(file);
        return;
    }
    std::vector<PlayHash> expected;
    ASSERT_TRUE(readHashes(path, expected));
    ASSERT_EQ(expected.size(), count);
    ASSERT_EQ(hashes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(hashes[i].frame, expected[i].frame);
        if (hashes[i].hash != expected[i].hash) {
            ADD_FAILURE() << "the gameplay state drifted by frame " << expected[i].frame
                          << " (last agreed at frame " << (i > 0 ? expected[i - 1].frame : -1) << ")";
            return;
        }
    }
}

TEST(DeterminismTest, RecordedRunsReplayWithTheSameGameplayState)
{
    for (const Recording& r : Recordings) {
        SCOPED_TRACE(r.name);
        std::vector<PlayHash> hashes;
        {
            PlayRun run(nullptr, false);
            ASSERT_TRUE(run.started());
            run.hashEvery(HashEvery);
            if (recordingAgain()) {
                run.engine.setCalendarTime(r.calendarTime);
                ASSERT_TRUE(run.engine.record(dataPath(r.name, ".journal").c_str()));
                r.script(run);
            } else {
                ASSERT_TRUE(run.engine.replay(dataPath(r.name, ".journal").c_str()));
            }
            EXPECT_EQ(run.runFrames(r.frames), r.frames);
            hashes = run.hashes();
        }
        keepOrCompare(r.name, hashes, static_cast<size_t>(r.frames / HashEvery));
    }
}

// The game's own level, HUD and pause menu included (each frame drawn in full, so the run is
// short): walks and catches, then restarts the run from the pause menu, confirms, and walks on in
// the new room.
TEST(DeterminismTest, ARunThroughTheLevelReplaysWithTheSameState)
{
    const int frames = 90;
    const int every = 15;
    const char* name = "through_the_level";
    std::vector<PlayHash> hashes;
    {
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        for (int frame = every; frame <= frames; frame += every) {
            run.at(frame - 1).check([&hashes, frame] { hashes.push_back({frame, gameplayStateHash()}); });
        }
        // The confirmed restart builds a second room.
        size_t roomsPlayed = 0;
        run.at(30).check([&roomsPlayed] { roomsPlayed = roomHistory.size(); });
        run.at(89).check([&roomsPlayed] {
            EXPECT_EQ(roomHistory.size(), roomsPlayed + 1);
            EXPECT_EQ(levelState.mode, Playing);
        });
        if (recordingAgain()) {
            run.engine.setCalendarTime(1700007200);
            ASSERT_TRUE(run.engine.record(dataPath(name, ".journal").c_str()));
            run.pointAt(2, Vec2(150.0f, 100.0f));
            run.at(2).press(KeyD).press(MouseLeft);
            run.at(20).release(KeyD).press(KeyW);
            run.pointAt(21, Vec2(-150.0f, 100.0f));
            run.at(35).release(KeyW).release(MouseLeft);
            run.at(38).tap(KeyEscape);
            run.clickOn(44, levelState.pause.buttons[PauseRestart]);
            run.clickOn(50, levelState.pause.confirmation.yes);
            run.pointAt(56, Vec2(0.0f, -200.0f));
            run.at(56).press(KeyA).press(MouseLeft);
            run.at(72).release(KeyA).press(KeyS);
            run.at(88).release(KeyS).release(MouseLeft);
        } else {
            ASSERT_TRUE(run.engine.replay(dataPath(name, ".journal").c_str()));
        }
        EXPECT_EQ(run.runFrames(frames), frames);
    }
    keepOrCompare(name, hashes, static_cast<size_t>(frames / every));
}

// The same script run live twice gives the same states: nothing but the engine's readings feeds
// the play.
TEST(DeterminismTest, AScriptedRunIsTheSameEveryTime)
{
    std::vector<PlayHash> first;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        PlayRun run(nullptr, false);
        ASSERT_TRUE(run.started());
        run.hashEvery(10);
        run.engine.setCalendarTime(1700000000);
        scramble(run);
        run.runFrames(120);
        if (pass == 0) {
            first = run.hashes();
            ASSERT_EQ(first.size(), 12u);
        } else {
            ASSERT_EQ(run.hashes().size(), first.size());
            for (size_t i = 0; i < first.size(); ++i) {
                ASSERT_EQ(run.hashes()[i].hash, first[i].hash) << "frame " << first[i].frame;
            }
        }
    }
}

}  // namespace
