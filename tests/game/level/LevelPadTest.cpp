// A room played with SDL's virtual game controller alone: walking, aiming, catching and sending
// notes back, the shockwave, pause and resume, the rumble, and the pad pulled out and put back.

#include <gtest/gtest.h>

#include <cmath>

#include "GameStates.h"
#include "KEGamepad.h"
#include "KEStateManager.h"
#include "LevelRun.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "gameplay/Enemies.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/ScreenCommon.h"

namespace {

PlatformPadState stick(int16_t lx, int16_t ly)
{
    PlatformPadState state = {};
    state.thumbLX = lx;
    state.thumbLY = ly;
    return state;
}

// Only these buttons down from that frame on (the sticks at rest).
void pressButtons(ScreenRun& run, int frame, uint16_t buttons)
{
    PlatformPadState state = {};
    state.buttons = buttons;
    run.at(frame).virtualPad(&state);
}

Vec2 playerAt()
{
    return runState.playerObject->transform.position;
}

// Each stick position walks as the keys it stands for: 3 units a frame along each (the shield
// is raised), whatever the tilt past the dead zone.
TEST(LevelPad, TheLeftStickWalksAsTheKeysItPointsAlong)
{
    struct Case {
        const char* what;
        PlatformPadState pad;
        float dx;
        float dy;
    };
    const Case cases[] = {
        {"full right", stick(32767, 0), 3, 0},
        {"full up", stick(0, 32767), 0, 3},
        {"down and left", stick(-23170, -23170), -3, -3},
        {"right, 15 degrees up", stick(30000, 8000), 3, 0},
        {"just past the dead zone", stick(0, -8000), 0, -3},
        {"inside the dead zone", stick(7000, 3000), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        TestRoom room;
        room.put(13, 17, 'O').put(0, 0, 'E');
        RoomFile rooms({room});
        Vec2 start;
        run.at(2).check([&] { start = playerAt(); }).virtualPad(&c.pad);
        // SDL applies a virtual pad's readings at the next event pump: the pad moves Alex from frame 3.
        run.at(12).check([&] {
            EXPECT_FLOAT_EQ(playerAt().x - start.x, 10 * c.dx);
            EXPECT_FLOAT_EQ(playerAt().y - start.y, 10 * c.dy);
        });
        run.runFrames(13);
    }
}

TEST(LevelPad, ARoomPlayedWithThePadAlone)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    // An enemy that keeps its distance, to the right of Alex, alone in the room.
    TestRoom room;
    room.put(13, 8, 'O').put(13, 26, 'E');
    RoomFile rooms({room});
    ASSERT_TRUE(rooms.ok());

    PlatformPadState pad = {};
    int maxCharge = 0;
    bool sentBack = false;
    int enemyHealth = 1000;
    bool cursorHidden = false;
    float facingAtRest = 0;
    uint16_t waveMotor = 0;
    uint16_t pausedMotor = 1;
    // Aiming at the enemy with the right stick, holding the trigger for a second and letting go
    // for half a second, over and over.
    run.at(1).check([] { runState.playerObject->invulnerable = true; });
    for (int f = 1; f < 600; ++f) {
        run.at(f).check([&, f] {
            // Read each frame: once the enemy is beaten, the stairs at Alex's feet lead to a new room.
            const Enemy* enemy = enemyList.empty() ? nullptr : enemyList.front();
            PlatformPadState next = pad;
            if (enemy && enemy->alive) {
                Vec2 d = (enemy->transform.position - playerAt()).normalized() * 30000.0f;
                next.thumbRX = static_cast<int16_t>(d.x);
                next.thumbRY = static_cast<int16_t>(d.y);
                enemyHealth = std::min(enemyHealth, static_cast<int>(enemy->health));
            }
            next.rightTrigger = f % 90 < 60 ? 255 : 0;
            maxCharge = std::max(maxCharge, static_cast<int>(runState.shieldCharge));
            ObjectWalk walk;
            while (const GameObject* o = walk.next()) {
                sentBack = sentBack || (o->alive && o->kind == KindPlayerShot);
            }
            cursorHidden = cursorHidden || !cursorObject->visible;
            run.at(f + 1).virtualPad(&next);
        });
    }
    run.at(600).check([&] {
        EXPECT_GT(maxCharge, 0) << "notes were caught";
        EXPECT_TRUE(sentBack) << "and sent back";
        EXPECT_LT(enemyHealth, 2) << "hurting the enemy";
        EXPECT_TRUE(cursorHidden) << "the crosshair hides while the stick aims";
        runState.shieldCharge = FullShieldCharge;
        pressButtons(run, 601, GamepadA);
    });
    run.at(602).check([&] {
        EXPECT_TRUE(runState.playerObject->shieldObject->waveActive) << "south releases the shockwave";
        uint16_t low = 0;
        PlatformVirtualPadMotors(&low, &waveMotor);
        waveMotor = std::max(low, waveMotor);
        facingAtRest = runState.playerObject->transform.rotation;
        pressButtons(run, 603, GamepadStart);
    });
    run.at(604).check([&] {
        EXPECT_EQ(levelState.mode, Paused) << "Start pauses";
        uint16_t high = 0;
        PlatformVirtualPadMotors(&pausedMotor, &high);
        pausedMotor = std::max(pausedMotor, high);
        pressButtons(run, 605, 0);
        pressButtons(run, 606, GamepadStart);
    });
    run.at(607).check([&] {
        EXPECT_EQ(levelState.mode, Playing) << "and resumes";
        EXPECT_FLOAT_EQ(runState.playerObject->transform.rotation, facingAtRest)
            << "the stick at rest keeps the facing";
        EXPECT_FALSE(cursorObject->visible);
    });
    // The mouse takes the facing back, and the crosshair shows again.
    run.at(610).moveCursor(400, 100);
    run.at(611).check([&] {
        EXPECT_TRUE(cursorObject->visible);
        Vec2 toMouse = mouseWorldPosition() - playerAt();
        EXPECT_NEAR(runState.playerObject->transform.rotation, toMouse.toAngle(), 1e-4f);
    });
    // Pulled out while playing: the level pauses. Put back, the pad works at once.
    run.at(612).virtualPad(nullptr);
    run.at(613).check([&] { EXPECT_EQ(levelState.mode, Paused); });
    PlatformPadState start = {};
    start.buttons = GamepadStart;
    run.at(614).virtualPad(&start);
    run.at(616).check(
        [&] { EXPECT_EQ(levelState.mode, Playing) << "a pad plugged in works in its first frame"; });
    run.runFrames(617);
    EXPECT_GT(waveMotor, 0) << "the shockwave shakes the pad";
    EXPECT_EQ(pausedMotor, 0) << "the pause stops it";
}

// A hit shakes the pad for a moment and then stops; a pad without motors takes the same hit and
// the room goes on.
TEST(LevelPad, AHitShakesThePadBrieflyAndAPadWithoutMotorsPlaysOn)
{
    struct Case {
        bool withMotors;
        bool shakes;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.withMotors ? "with motors" : "without motors");
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        TestRoom room;
        room.put(13, 8, 'O').put(13, 30, 'E');
        RoomFile rooms({room});
        ASSERT_TRUE(rooms.ok());

        // The left trigger, which the level does not use, makes the pad the one in use.
        PlatformPadState held = {};
        held.leftTrigger = 255;
        run.at(1).virtualPad(&held, c.withMotors);
        int lives = 0;
        uint16_t duringHit = 0;
        uint16_t afterHit = 1;
        run.at(3).check([&] {
            lives = runState.lives;
            runState.playerObject->takeDamage(1);
        });
        run.at(4).check([&] {
            uint16_t high = 0;
            PlatformVirtualPadMotors(&duringHit, &high);
            duringHit = std::max(duringHit, high);
        });
        // The shake lasts 0.15 s, 9 frames.
        run.at(15).check([&] {
            uint16_t high = 0;
            PlatformVirtualPadMotors(&afterHit, &high);
            afterHit = std::max(afterHit, high);
            EXPECT_EQ(runState.lives, lives - 1);
            EXPECT_EQ(levelState.mode, Playing);
            EXPECT_EQ(currentState, StateLevel);
        });
        run.runFrames(16);
        EXPECT_EQ(duringHit > 0, c.shakes);
        EXPECT_EQ(afterHit, 0) << "the shake stops";
    }
}

}  // namespace
