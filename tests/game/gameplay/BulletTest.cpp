#include "GameplayFixture.h"

#include "EngineState.h"
#include "KEWindow.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/Camera.h"
#include "objects/ObjectList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using BulletTest = GameplayTest;

size_t shotsListed()
{
    std::vector<GameObject*> found;
    findObjectsByName("bullet", found);
    return found.size();
}

TEST_F(BulletTest, ANoteReachesAStandingPlayerWithinHalfItsWidth)
{
    struct Case {
        const char* what;
        bool stuns;
        float speed;
        int hitFrame;  // the move that brings it within 11.428572 of the centre
    };
    const Case cases[] = {
        {"a note, 5 a frame", false, 5.0f, 18},
        {"a stunning rest, 7.5 a frame", true, 7.5f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        player* alex = addPlayer(100.0f, 0.0f);
        addShot(0.0f, 0.0f, Vec2(1.0f, 0.0f), c.stuns, c.speed);
        int frame = 0;
        while (shotsListed() > 0 && frame < 40) {
            ++frame;
            stepFrame();
            if (alex->graceTimer > 0.0f || alex->stunned) {
                break;
            }
        }
        EXPECT_EQ(frame, c.hitFrame);
        if (c.stuns) {
            EXPECT_EQ(runState.lives, MaxLives);
            EXPECT_EQ(alex->stunFrames, 30);
        } else {
            EXPECT_EQ(runState.lives, MaxLives - 1);
        }
    }
}

TEST_F(BulletTest, AStunningRestOnAStunnedPlayerIsRemovedWithoutEffect)
{
    player* alex = addPlayer(0.0f, 0.0f);
    alex->stun(0.5f);
    stepFrame();
    const int32_t framesLeft = alex->stunFrames;
    addShot(0.0f, 0.0f, Vec2(1.0f, 0.0f), true, 7.5f);
    stepFrame();
    EXPECT_EQ(shotsListed(), 1u);  // removed, destroyed at the next flush
    EXPECT_EQ(alex->stunFrames, framesLeft - 1);
    stepFrame();
    EXPECT_EQ(shotsListed(), 0u);
    EXPECT_EQ(runState.lives, MaxLives);
}

// A note that missed goes, through removeObject, once it lies beyond everything it could touch
// and the window shows: 200 units past the arena's edge with the window showing the arena only.
TEST_F(BulletTest, ANoteThatLeftPlayIsRemovedAfterABoundedFlight)
{
    struct Case {
        const char* what;
        Vec2 direction;
        int lastFrameListed;
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"up", Vec2(0.0f, 1.0f), 101},     // y passes 500 on move 101
        {"left", Vec2(-1.0f, 0.0f), 121},  // x passes -600 on move 121
        {"down and right", Vec2(diagonal, -diagonal), 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        addPlayer(0.0f, -200.0f);
        bullet* shot = addShot(0.0f, 0.0f, c.direction);
        int removedOn = 0;
        for (int frame = 1; frame <= 400 && removedOn == 0; ++frame) {
            stepFrame();
            if (!shot->alive) {
                removedOn = frame;
            }
        }
        EXPECT_EQ(removedOn, c.lastFrameListed);
        stepFrame();
        EXPECT_EQ(shotsListed(), 0u);
    }
}

TEST_F(BulletTest, AWiderWindowKeepsANoteWhileItShows)
{
    // 2400 x 600 shows x up to 1200 world units; a rest 14 x 20 shows until its centre passes
    // 1200 + 12.2.
    engineWindow.clientWidth = 2400;
    engineWindow.clientHeight = 600;
    camera.fitCameraToWindow();
    addPlayer(0.0f, -200.0f);
    bullet* shot = addShot(1190.0f, 0.0f, Vec2(1.0f, 0.0f), true, 1.0f);
    for (int frame = 0; frame < 22; ++frame) {
        stepFrame();
    }
    EXPECT_TRUE(shot->alive) << shot->transform.position.x;
    stepFrame();
    EXPECT_FALSE(shot->alive) << shot->transform.position.x;
}

// Ten minutes of a room whose enemies fire at a player circling among them: the notes that miss
// leave play, so the list stays small.
TEST_F(BulletTest, ALongRoomKeepsItsObjectCountBounded)
{
    player* alex = addPlayer(0.0f, 0.0f);
    alex->invulnerable = true;
    const Vec2 spots[] = {Vec2(-250, 150), Vec2(250, 150), Vec2(-250, -150), Vec2(250, -150)};
    for (const Vec2& at : spots) {
        Enemy* enemy = addObject(new Enemy(2, 1, 300, 150, 1), "enemy", at.x, at.y, CellWidth, CellWidth, 0,
                                 unitSquareMesh, nullptr);
        enemyList.push_back(enemy);
    }
    size_t most = 0;
    int shotsFired = 0;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        const float angle = static_cast<float>(frame) * 0.05f;
        alex->transform.position = Vec2(std::cos(angle), std::sin(angle)) * 100.0f;
        const size_t before = objectCount();
        stepFrame();
        shotsFired += static_cast<int>(objectCount() > before ? objectCount() - before : 0);
        most = std::max(most, objectCount());
    }
    EXPECT_GT(shotsFired, 1000);
    EXPECT_LT(most, 60u);
}

}  // namespace
