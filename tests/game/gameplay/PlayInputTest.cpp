#include "PlayRun.h"

#include "GameplayFixture.h"

#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/ObjectList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint8_t KeyW = 0x57, KeyA = 0x41, KeyS = 0x53, KeyD = 0x44;

// A room of the player at the origin, one cell in size, and a far, idle enemy that keeps the
// stairs hidden; `more` adds the test's own objects.
std::function<void()> quietRoom(std::function<void()> more = nullptr)
{
    return [more] {
        runState.playerObject->transform.position = Vec2(0.0f, 0.0f);
        runState.playerObject->transform.scale = Vec2(CellWidth, CellHeight);
        Enemy* idle = addObject(new Enemy(2, 1, 300, 150, 1), "enemy", 350, 250, CellWidth, CellWidth, 0,
                                unitSquareMesh, nullptr);
        idle->active = false;
        enemyList.push_back(idle);
        if (more)
            more();
    };
}

Vec2 playerAt()
{
    return runState.playerObject->transform.position;
}

TEST(PlayInputTest, AlexWalksWithTheKeysFacesTheMouseAndLowersTheShield)
{
    PlayRun run(quietRoom(), false);
    ASSERT_TRUE(run.started());
    // The shield starts raised: 3 a frame along each held axis.
    run.pointAt(0, 0, 0);
    run.at(1).press(KeyW).press(KeyD);
    run.at(1).check([] { EXPECT_FLOAT_EQ(playerAt().x, 3.0f); });
    run.at(2).check([] {
        EXPECT_FLOAT_EQ(playerAt().x, 6.0f);
        EXPECT_FLOAT_EQ(playerAt().y, 6.0f);
    });
    // The right button lowers it after this frame's move; then 5 a frame, W and S cancelling.
    run.at(3).release(KeyW).release(KeyD).tap(MouseRight);
    run.at(3).check([] {
        EXPECT_FALSE(runState.playerObject->shieldRaised);
        EXPECT_FALSE(runState.playerObject->shieldObject->isRaised());
    });
    run.at(4).press(KeyW).press(KeyS).press(KeyD);
    run.at(4).check([] {
        EXPECT_FLOAT_EQ(playerAt().x, 11.0f);
        EXPECT_FLOAT_EQ(playerAt().y, 6.0f);
    });
    run.at(5).release(KeyW).release(KeyS).release(KeyD);
    // Facing the mouse, unless the mouse is on the player.
    run.pointAt(6, 111, 6);
    run.at(6).check([] { EXPECT_NEAR(runState.playerObject->transform.rotation, 0.0f, 1e-6f); });
    run.pointAt(7, 11, 106);
    run.at(7).check([] { EXPECT_NEAR(runState.playerObject->transform.rotation, 1.5707964f, 1e-6f); });
    run.pointAt(8, 31, 6);
    run.at(8).check([] {
        EXPECT_NEAR(runState.playerObject->transform.rotation, 1.5707964f, 1e-6f);
        runState.playerObject->stun(0.5f);
    });
    // Stunned, the keys do nothing.
    run.at(9).press(KeyA);
    run.at(10).check([] { EXPECT_FLOAT_EQ(playerAt().x, 11.0f); });
    run.at(10).release(KeyA);
    EXPECT_EQ(run.runFrames(11), 11);
}

// The ring grows from 1 to 160 units over half a second around where Space was pressed, drawn
// in red over everything; it wipes out enemy notes and puts the enemies it reaches onto itself.
TEST(PlayInputTest, TheShockwaveRingGrowsAroundItsCentreAndPushesEnemiesOntoIt)
{
    Enemy* walker = nullptr;
    Enemy* cowboy = nullptr;
    bullet* enemyNote = nullptr;
    bullet* playerNote = nullptr;
    PlayRun run(quietRoom([&] {
        walker = addObject(new Enemy(2, 1, 300, 150, 1), "enemy", 50, 0, CellWidth, CellWidth, 0,
                           unitSquareMesh, nullptr);
        cowboy = addObject(new StaticEnemy(160, 3), "StaticEnemy", -60, 0, CellWidth, CellWidth, 0,
                           unitSquareMesh, nullptr);
        walker->active = false;
        cowboy->active = false;
        enemyList.push_back(walker);
        enemyList.push_back(cowboy);
        enemyNote =
            addObject(new bullet(false, 0.0f, 0, false), "bullet", 0, 60, 7, 20, 0, unitSquareMesh, nullptr);
        playerNote =
            addObject(new bullet(false, 0.0f, 0, false), "bullet", 0, -60, 7, 20, 0, unitSquareMesh, nullptr);
        playerNote->reflected = true;
        playerNote->kind = KindPlayerShot;
    }));
    ASSERT_TRUE(run.started());
    run.pointAt(0, 200, 0);
    run.at(1).check([] { runState.shieldCharge = 9; });
    run.at(2).tap(KeySpace);
    run.at(2).check([] {
        EXPECT_FALSE(runState.playerObject->shieldObject->waveActive);
        runState.shieldCharge = FullShieldCharge;
    });
    run.at(4).tap(KeySpace);
    run.at(4).check([] {
        EXPECT_TRUE(runState.playerObject->shieldObject->waveActive);
        EXPECT_EQ(runState.shieldCharge, 0);
    });
    run.at(16).capture().check([&] {
        const float radius = runState.playerObject->shieldObject->wave.scale.x;
        EXPECT_NEAR(radius, 1.0f + 159.0f * 13.0f / 30.0f, 0.01f);
        EXPECT_NEAR(walker->transform.position.distance(Vec2()), radius, 1e-3f);
        EXPECT_FLOAT_EQ(cowboy->transform.position.x, -60.0f);
        EXPECT_FALSE(enemyNote->alive);
        EXPECT_TRUE(playerNote->alive);
    });
    // Lowered, the wave stands still and is not drawn; raised again, it goes on.
    run.at(18).tap(MouseRight);
    run.at(20).capture();
    run.at(22).check([] {
        EXPECT_NEAR(runState.playerObject->shieldObject->wave.scale.x, 1.0f + 159.0f * 14.0f / 30.0f, 0.01f);
    });
    run.at(23).tap(MouseRight);
    run.at(40).check([&] {
        EXPECT_FALSE(runState.playerObject->shieldObject->waveActive);
        EXPECT_NEAR(walker->transform.position.distance(Vec2()), 160.0f, 0.5f);
        EXPECT_FLOAT_EQ(cowboy->transform.position.x, -60.0f);
    });
    run.runFrames(41);

    const Picture& ring = run.engine.picture(16);
    int red = 0, offRing = 0;
    const float expected = 1.0f + 159.0f * 13.0f / 30.0f;
    for (int y = 0; y < ring.height; ++y) {
        for (int x = 0; x < ring.width; ++x) {
            if (ring.at(x, y) != 0xFFFF0000u)
                continue;
            ++red;
            if (std::fabs(std::hypot(x - 400.0f, y - 300.0f) - expected) > 2.5f)
                ++offRing;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_EQ(offRing, 0);
    EXPECT_EQ(run.engine.picture(20).count(0xFFFF0000u), 0);
}

}  // namespace
