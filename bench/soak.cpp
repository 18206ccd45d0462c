// A long soak of the real game: a bot plays 30 minutes of frames (108,000 at 60 a second) at full
// speed, without sleeping, through as many rooms and runs as it gets to, with seeded random input:
// it walks, aims at enemies, catches and sends back notes, raises the shield, sends shockwaves,
// pauses now and then, takes the stairs of a cleared room and starts a new run after a loss or a
// win. A room it has not cleared in 45 seconds it clears by setting the room's points to none. It prints the
// rooms and runs played, the largest object count and the resident memory after the first minute and at the
// end, and fails when the object count passes its bound or the memory at the end is more than 1.3 times the
// first minute's.
//
//   soak [minutes of frames] [seed]           (30 and 1 unless given)
//
// Run it under a display of 800 x 600 (scripts/soak.sh does).

#include "EngineState.h"
#include "GameIdentity.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Platform/PlatformScripted.h"
#include "audio/AudioManager.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/EndScreens.h"
#include "screens/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FramesPerMinute = 60 * 60;
constexpr size_t ObjectBound = 4000;
constexpr double GrowthBound = 1.3;
enum { MenuPlayIndex = 1 };

// The bot's readings: its own events and cursor, the focus always on, no pad, and a clock that
// advances by a frame's work and by every sleep the limiter asks for, without sleeping.
struct BotSource final : PlatformScriptedInput {
    uint64_t now = 0;
    int clockFrame = -1;

    BotSource()
    {
        cursorX = 400;
        cursorY = 300;
    }
    uint64_t performanceCounter() override
    {
        // Two milliseconds of work in every frame.
        if (clockFrame != engineClock.frameCount) {
            clockFrame = engineClock.frameCount;
            now += 2000;
        }
        return now;
    }
    uint64_t performanceFrequency() override { return 1000000; }
    int64_t calendarTime() override { return 1700000000 + engineClock.frameCount / 60; }
    void sleepMilliseconds(unsigned milliseconds) override { now += uint64_t(milliseconds) * 1000; }
};

BotSource source;
std::mt19937 generator;
int minutes = 30;

long residentKilobytes()
{
    long pages = 0;
    long resident = 0;
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(file);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool chance(int oneIn)
{
    return std::uniform_int_distribution<int>(1, oneIn)(generator) == 1;
}

int between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(generator);
}

void key(int code, bool down)
{
    source.key(code, down);
}

void button(int code, bool down)
{
    source.button(code, down);
}

// The client pixel of a world point, the window being 800 x 600.
void aimAt(Vec2 world)
{
    source.cursorX = static_cast<int>(world.x + 400.0f);
    source.cursorY = static_cast<int>(300.0f - world.y);
}

struct Bot {
    bool walkKeys[4] = {};  // W A S D
    Vec2 heading;
    int headingFrames = 0;
    bool leftDown = false;
    int leftFrames = 0;
    int clickFrame = -1;
    int pausedFrames = 0;
    int elsewhereFrames = 0;
    float bestDistance = 1e9f;
    int sinceCloser = 0;
    int detourFrames = 0;

    // Presses exactly the walking keys of the direction.
    void walk(Vec2 direction)
    {
        const int codes[4] = {'W', 'A', 'S', 'D'};
        const bool want[4] = {direction.y > 0.3f, direction.x < -0.3f, direction.y<-0.3f, direction.x> 0.3f};
        for (int i = 0; i < 4; ++i) {
            if (want[i] != walkKeys[i]) {
                key(codes[i], want[i]);
            }
            walkKeys[i] = want[i];
        }
    }

    void letGo()
    {
        walk(Vec2(0, 0));
        if (leftDown) {
            button(MouseLeft, false);
        }
        leftDown = false;
    }

    void clickOn(const GameObject* object)
    {
        if (object == nullptr) {
            return;
        }
        if (clickFrame < 0) {
            aimAt(object->transform.position);
            button(MouseLeft, true);
            clickFrame = engineClock.frameCount;
        } else if (engineClock.frameCount > clickFrame) {
            button(MouseLeft, false);
            clickFrame = -1;
        }
    }

    void play()
    {
        if (levelState.mode != Playing) {
            letGo();
            if (++pausedFrames > between(20, 90)) {
                key(KeyEscape, true);
                key(KeyEscape, false);
                pausedFrames = 0;
            }
            return;
        }
        const Vec2 at = runState.playerObject->transform.position;
        if (runState.stairsObject != nullptr && runState.stairsObject->visible && detourFrames <= 0) {
            // Straight at the stairs; when that gets no closer for a second (a wall between),
            // a random detour.
            Vec2 toStairs = runState.stairsObject->transform.position - at;
            float length = toStairs.length();
            heading = length > 1.0f ? toStairs / length : Vec2(0, 0);
            if (length < bestDistance - 1.0f) {
                bestDistance = length;
                sinceCloser = 0;
            } else if (++sinceCloser > 60) {
                detourFrames = between(30, 120);
                float angle = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(generator);
                heading = Vec2(std::cos(angle), std::sin(angle));
            }
        } else if (detourFrames > 0) {
            if (--detourFrames == 0) {
                bestDistance = 1e9f;
                sinceCloser = 0;
            }
        } else if (--headingFrames <= 0) {
            float angle = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(generator);
            heading = Vec2(std::cos(angle), std::sin(angle));
            headingFrames = between(20, 90);
        }
        walk(heading);

        // Aim at an enemy (or anywhere), catch for a while, then let go to send the notes back.
        std::vector<GameObject*> enemies;
        ObjectWalk objects;
        while (GameObject* object = objects.next()) {
            if (object->alive && object->kind == KindEnemy) {
                enemies.push_back(object);
            }
        }
        Vec2 aim = enemies.empty() ? Vec2(float(between(-380, 380)), float(between(-280, 240)))
                                   : enemies[size_t(between(0, int(enemies.size()) - 1))]->transform.position;
        if (engineClock.frameCount % 15 == 0) {
            aimAt(aim + Vec2(float(between(-20, 20)), float(between(-20, 20))));
        }
        if (--leftFrames <= 0) {
            leftDown = !leftDown;
            button(MouseLeft, leftDown);
            leftFrames = leftDown ? between(20, 80) : between(5, 30);
        }
        if (chance(300)) {
            button(MouseRight, true);
            button(MouseRight, false);
        }
        if (chance(200)) {
            key(KeySpace, true);
            key(KeySpace, false);
        }
        if (chance(3000)) {
            letGo();
            key(KeyEscape, true);
            key(KeyEscape, false);
        }
    }

    // Decides the input of the next frame.
    void step()
    {
        if (currentState == StateLevel && runState.playerObject != nullptr) {
            elsewhereFrames = 0;
            play();
            return;
        }
        letGo();
        if (currentState == StateMainMenu) {
            clickOn(mainMenu.buttons[MenuPlayIndex]);
        } else if (currentState == StateLose) {
            clickOn(loseScreen.menuButton);
        } else if (currentState == StateWin) {
            clickOn(winScreen.menuButton);
        } else if (++elsewhereFrames > 600) {
            nextState = StateMainMenu;
        }
    }
};

Bot bot;
long firstMinuteKilobytes = 0;
size_t largestObjectCount = 0;
int rooms = 0;
int runs = 0;
int roomFrames = 0;
// A room the bot has not cleared in this time is cleared for it, as its last kill would, so that
// the soak goes through many rooms.
constexpr int RoomFramesBound = 45 * 60;
const GameObject* lastStairs = nullptr;
bool lastStairsVisible = false;
GameStateId lastState = 0;
bool overBound = false;

void frameDrawn()
{
    largestObjectCount = std::max(largestObjectCount, objectCount());
    if (objectCount() > ObjectBound && !overBound) {
        overBound = true;
        std::printf("frame %d: %zu objects, more than %zu\n", engineClock.frameCount, objectCount(),
                    ObjectBound);
    }
    if (currentState == StateLevel) {
        if (lastState != StateLevel) {
            ++runs;
        }
        // A room starts with new, hidden stairs.
        if (runState.stairsObject != lastStairs || (lastStairsVisible && !runState.stairsObject->visible)) {
            ++rooms;
            roomFrames = 0;
        }
        if (++roomFrames > RoomFramesBound && runState.roomPointsLeft > 0) {
            runState.roomPointsLeft = 0;
        }
        lastStairs = runState.stairsObject;
        lastStairsVisible = runState.stairsObject != nullptr && runState.stairsObject->visible;
    } else {
        lastStairs = nullptr;
        lastStairsVisible = false;
    }
    lastState = currentState;
    if (engineClock.frameCount + 1 == FramesPerMinute) {
        firstMinuteKilobytes = residentKilobytes();
    }
    if (engineClock.frameCount % (10 * FramesPerMinute) == 0) {
        std::printf("minute %d: %ld kB resident, %zu objects, %d rooms in %d runs\n",
                    engineClock.frameCount / FramesPerMinute, residentKilobytes(), objectCount(), rooms,
                    runs);
        std::fflush(stdout);
    }
    if (engineClock.frameCount + 1 >= minutes * FramesPerMinute) {
        nextState = GameStateQuit;
    } else {
        bot.step();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    minutes = argc > 1 ? std::atoi(argv[1]) : 30;
    generator.seed(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    PlatformSetSource(&source);
    applyGameIdentity();
    if (!SystemInit("Beatmire", 800, 600)) {
        return 2;
    }
    if (!audioManager.initialize()) {
        return 2;
    }
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    RegisterGameStates();
    SetInitialState(StateMainMenu);
    setCameraStartValues();
    ShowSystemCursor(false);
    cursorTexture = LoadTexture(".\\data\\Icons\\cursor2.png");
    frameDrawnHook = frameDrawn;

    RunMainLoop();

    const long endKilobytes = residentKilobytes();
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    UnloadTexture(cursorTexture);
    cursorTexture = nullptr;
    SystemExit();
    PlatformSetSource(nullptr);

    const double growth =
        firstMinuteKilobytes > 0 ? double(endKilobytes) / double(firstMinuteKilobytes) : 0.0;
    std::printf("%d frames (%d minutes at 60 a second), %d rooms in %d runs, at most %zu objects\n",
                engineClock.frameCount, engineClock.frameCount / FramesPerMinute, rooms, runs,
                largestObjectCount);
    std::printf("resident memory: %ld kB after the first minute, %ld kB at the end: %.3f times\n",
                firstMinuteKilobytes, endKilobytes, growth);
    const bool ok = !overBound && firstMinuteKilobytes > 0 && growth <= GrowthBound;
    std::printf("soak: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
