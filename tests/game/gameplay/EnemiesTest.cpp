/*
 * Checks how the enemies move, shoot, take hits, die and drop pickups, mostly by placing one enemy
 * near a player at the origin and stepping updateObjects by hand. makeTile builds an enemy from
 * its tile letter and place enters it in both lists, while shots and shotFrames read back what it
 * fired. Tests that loop over cases reset the gameplay state before each one, since the object
 * list, enemyList and runState are shared. Where chance matters, the generator is seeded first so
 * that the draws repeat.
 */
#include "GameplayFixture.h"

#include "KERandom.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/ShotColors.h"
#include "objects/ObjectList.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using EnemiesTest = GameplayTest;

// Enters the enemy in the object list and in enemyList, as a room's enemies need both. The
// template hands the pointer back with its own type, and the height stays CellWidth whatever width
// is given.
template <class T> T* place(T* enemy, const char* name, float x, float y, float width = CellWidth)
{
    addObject(enemy, name, x, y, width, CellWidth, 0, unitSquareMesh, nullptr);
    enemyList.push_back(enemy);
    return enemy;
}

// The first constructor number of 'E', 'K' and 'P' is also the number of one-point hits the kill
// test expects: 2, 2 and 14. A letter without a case of its own falls to the cowboy, so a mistyped
// tile gives a StaticEnemy and no error.
Enemy* makeTile(char tile, float x, float y)
{
    switch (tile) {
    case 'E':
        return place(new Enemy(2, 1, 300, 150, 1), "enemy", x, y);
    case 'K':
        return place(new orbitEnemy(2, 1, 300, 150, 1), "HipHopEnemy", x, y, 28.57143f);
    case 'P':
        return place(new PunkEnemy(14, 1.2f, 0, 0, 0.1f), "PunkEnemy", x, y, 28.57143f);
    default:
        return place(new StaticEnemy(160, 3), "StaticEnemy", x, y);
    }
}

// Finds shots by name and casts without a check, so nothing but a bullet may be listed as
// "bullet". The result can include shots already removed, because they stay listed until the next
// flush.
std::vector<bullet*> shots()
{
    std::vector<GameObject*> found;
    findObjectsByName("bullet", found);
    std::vector<bullet*> result;
    for (GameObject* object : found) {
        result.push_back(static_cast<bullet*>(object));
    }
    return result;
}

// The updates (counted from 1) on which the enemy fired, over `updates` update passes; the shots
// are taken out of the list as they come so that none hits anything.
std::vector<int> shotFrames(int updates)
{
    std::vector<int> frames;
    for (int update = 1; update <= updates; ++update) {
        updateObjects();
        for (bullet* shot : shots()) {
            // Skips a shot that was removed but is still listed; otherwise one shot could be
            // counted on two updates.
            if (shot->alive) {
                frames.push_back(update);
                removeObject(shot);
            }
        }
    }
    return frames;
}

TEST_F(EnemiesTest, ShotTimersCountFixedSixtiethsFromTheirFirstValue)
{
    struct Case {
        char tile;
        float distance;
        std::vector<int> firstShots;
    };
    const Case cases[] = {
        // The interval 1 reaches 0 or less only after 61 steps of 0.016666668.
        {'E', 200.0f, {62}},
        {'K', 200.0f, {62, 124, 186}},
        // 1 from the base enemy, then 0.1: six steps leave about 3.7e-9, the eighth update fires.
        {'P', 50.0f, {62, 70, 78, 86}},
        // Fires at once, then every 182 frames while the player stays in range.
        {'C', 100.0f, {1, 183, 365}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        resetGameplayState();
        // Seeded after the reset and before the enemy exists, so each case starts from the same
        // point of the generator.
        SeedRandom(7);
        addPlayer(0.0f, 0.0f);
        makeTile(c.tile, c.distance, 0.0f);
        std::vector<int> frames = shotFrames(c.firstShots.back());
        // Drops shots beyond the expected count but never pads: a missing shot leaves the list
        // short, and an early extra one shifts the values, so both still fail the comparison.
        frames.resize(std::min(frames.size(), c.firstShots.size()));
        EXPECT_EQ(frames, c.firstShots);
    }
}

TEST_F(EnemiesTest, LaterShotsOfThePlainEnemyComeHalfASecondToASecondAndAHalfApart)
{
    SeedRandom(11);
    addPlayer(0.0f, 0.0f);
    makeTile('E', 200.0f, 0.0f);
    // Time for the first shot on update 62 and 40 more gaps of 91 updates, 3702 in all. Gaps
    // average nearer 61, so the run normally yields about 60 shots.
    std::vector<int> frames = shotFrames(62 + 40 * 91);
    ASSERT_GT(frames.size(), 40u);
    int shortest = 1000, longest = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        shortest = std::min(shortest, frames[i] - frames[i - 1]);
        longest = std::max(longest, frames[i] - frames[i - 1]);
    }
    // 0.5 s is 30 steps and fires on the 31st update; 1.5 s, 90 steps and the 91st or 92nd.
    EXPECT_GE(shortest, 31);
    EXPECT_LE(longest, 92);
    // The two bounds above keep the gaps within range; these two prove that they vary. A constant
    // interval of one second, 62 updates, would pass the first pair and fail both of these.
    EXPECT_LT(shortest, 45);
    EXPECT_GT(longest, 75);
}

TEST_F(EnemiesTest, RandomNumbersReachBothEndsOfTheirRanges)
{
    SeedRandom(3);
    float lowest = 2.0f, highest = 0.0f;
    int counts[11] = {};
    for (int i = 0; i < 2000; ++i) {
        const float f = randomFloat(0.5f, 1.5f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        const int n = randomInt(1, 10);
        // Asserted before counts is indexed: the array has slots 0 to 10, and a number outside the
        // range could write past it.
        ASSERT_TRUE(n >= 1 && n <= 10) << n;
        counts[n] += 1;
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.5f);
    // Each end band is 0.05 of a range 1 wide, so about 100 of the 2000 draws should fall in it.
    EXPECT_LT(lowest, 0.55f);
    EXPECT_GT(highest, 1.45f);
    for (int n = 1; n <= 10; ++n) {
        // Ten equally likely values share 2000 draws, about 200 each; half of that leaves room for
        // chance.
        EXPECT_GT(counts[n], 100) << n;
    }
}

TEST_F(EnemiesTest, EnemiesKeepTheirDistanceAtTheirSpeed)
{
    struct Case {
        const char* what;
        char tile;
        float distance;
        bool slowed;
        float moved;  // towards the player, along x
    };
    // The plain enemy's distances 100, 200 and 350 lie below, between and above the 150 and 300
    // that makeTile passes. Slowing is not the same for both kinds: it halves the plain enemy's 1
    // to 0.5 but takes 1 off the punk's 1.2, leaving 0.2.
    const Case cases[] = {
        {"plain enemy between retreat and approach stands", 'E', 200.0f, false, 0.0f},
        {"plain enemy too close backs away", 'E', 100.0f, false, -1.0f},
        {"plain enemy too far walks closer", 'E', 350.0f, false, 1.0f},
        {"slowed plain enemy", 'E', 350.0f, true, 0.5f},
        {"punk always walks at the player", 'P', 50.0f, false, 1.2f},
        {"slowed punk", 'P', 50.0f, true, 1.2f - 1.0f},
        {"hip-hop enemy out of its orbit walks straight at the player", 'K', 200.0f, false, 2.0f},
        {"cowboy never moves", 'C', 100.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        addPlayer(0.0f, 0.0f);
        Enemy* enemy = makeTile(c.tile, c.distance, 0.0f);
        enemy->slowed = c.slowed;
        updateObjects();
        // The player is at the origin and the enemy on +x, so a shrinking x counts as positive:
        // from 350 to 349 is 1 moved.
        EXPECT_NEAR(c.distance - enemy->transform.position.x, c.moved, 1e-4f);
        EXPECT_NEAR(enemy->transform.position.y, 0.0f, 1e-4f);
        // One update uses the flag up, so slowing lasts only while something sets it again before
        // each update.
        EXPECT_FALSE(enemy->slowed);
        EXPECT_FLOAT_EQ(enemy->transform.rotation, 3.14159265f);
    }
}

TEST_F(EnemiesTest, AnOrbitingEnemyCirclesThePlayerTheWayItsOrbitRuns)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        resetGameplayState();
        addPlayer(0.0f, 0.0f);
        Enemy* enemy = makeTile('K', 90.0f, 0.0f);
        enemy->orbitReversed = reversed;
        for (int i = 0; i < 5; ++i) {
            updateObjects();
        }
        const Vec2& at = enemy->transform.position;
        // Counter-clockwise from +x goes up, reversed goes down.
        EXPECT_GT(reversed ? -at.y : at.y, 5.0f) << at.x << "," << at.y;
        EXPECT_NEAR(at.distance(Vec2()), 95.0f, 10.0f);
    }
}

TEST_F(EnemiesTest, HitsKillAfterTheirHealthAndTheCowboyNever)
{
    struct Case {
        char tile;
        int hitsToKill;  // 0: never
    };
    const Case cases[] = {{'E', 2}, {'K', 2}, {'P', 14}, {'C', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        resetGameplayState();
        addPlayer(0.0f, 0.0f);
        Enemy* enemy = makeTile(c.tile, 200.0f, 0.0f);
        int hits = 0;
        // The limit of 20 lies above the largest health, 14, and ends the loop for the cowboy,
        // which stays alive.
        while (enemy->alive && hits < 20) {
            enemy->takeDamage(1);
            ++hits;
            updateObjects();
        }
        if (c.hitsToKill == 0) {
            EXPECT_TRUE(enemy->alive);
            EXPECT_EQ(runState.pointsToWin, StartPointsToWin);
        } else {
            EXPECT_EQ(hits, c.hitsToKill);
            EXPECT_EQ(runState.pointsToWin, StartPointsToWin - 1);
            // Nothing set the room's count after the reset, so the single point taken for the
            // death brings it below zero.
            EXPECT_EQ(runState.roomPointsLeft, -1);
        }
    }
}

// A death outside the arena subtracts the points once and draws the drop from the next number of
// the generator: 10 a guitar, 6 to 9 a life, else nothing.
TEST_F(EnemiesTest, AnEnemyOutsideTheArenaDiesOnceAndMayDropAPickup)
{
    // Indexed by the expected pickup plus one, so slot 0 counts the deaths that drop nothing.
    int seen[3] = {};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        resetGameplayState();
        SeedRandom(seed);
        // Peeks at the first number after the seed, then seeds again so that the death draws the
        // same one. This holds only while adding the player and the enemy draws no number.
        const int draw = 1 + Random() % 10;
        SeedRandom(seed);
        addPlayer(0.0f, 0.0f);
        runState.roomPointsLeft = 1;
        Enemy* enemy = makeTile('E', 401.0f, 0.0f);
        updateObjects();
        // The second update would take the points again or add a second drop if a death were
        // handled twice.
        updateObjects();
        EXPECT_FALSE(enemy->alive);
        EXPECT_EQ(enemy->health, 0);
        EXPECT_EQ(runState.pointsToWin, StartPointsToWin - 1);
        EXPECT_EQ(runState.roomPointsLeft, 0);
        std::vector<GameObject*> drops;
        findObjectsByName("pickup", drops);
        const int expected = draw == 10 ? PickupCharge : draw >= 6 ? PickupLife : -1;
        seen[expected + 1] += 1;
        if (expected < 0) {
            EXPECT_TRUE(drops.empty());
            continue;
        }
        ASSERT_EQ(drops.size(), 1u);
        pickup* drop = static_cast<pickup*>(drops[0]);
        EXPECT_EQ(drop->pickupKind, expected);
        EXPECT_EQ(drop->kind, KindPickup);
        // The drop lies at 401, where the enemy was placed: it dies before taking the 1 unit step
        // towards the player that a living one makes at this distance.
        EXPECT_FLOAT_EQ(drop->transform.position.x, 401.0f);
        EXPECT_FLOAT_EQ(drop->transform.scale.x, expected == PickupCharge ? 13.0f : 15.0f);
        EXPECT_FLOAT_EQ(drop->transform.scale.y, expected == PickupCharge ? 30.0f : 15.0f);
    }
    // All three outcomes must turn up among the 40 seeds, or a branch above would pass without
    // having been tested.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(EnemiesTest, TheCowboysIconShowsOnlyInRangeAndBobsAboveIt)
{
    addPlayer(0.0f, 0.0f);
    StaticEnemy* cowboy = static_cast<StaticEnemy*>(makeTile('C', 160.0f, 0.0f));
    GameObject* icon = cowboy->soundIcon;
    ASSERT_NE(icon, nullptr);
    updateObjects();
    EXPECT_TRUE(icon->visible);
    // bobTimer went from -1 to -1 + 1/60: the icon 55 - 0.25 units above.
    EXPECT_NEAR(icon->transform.position.y, 54.75f, 1e-4f);
    EXPECT_FLOAT_EQ(icon->transform.position.x, 160.0f);
    // Puts the player 160.01 away, just out of range, while 160 exactly still counted as in range.
    runState.playerObject->transform.position.x = -0.01f;
    const float facing = cowboy->transform.rotation;
    const float timer = cowboy->shotTimer;
    updateObjects();
    EXPECT_FALSE(icon->visible);
    EXPECT_EQ(cowboy->shotTimer, timer);
    EXPECT_EQ(cowboy->transform.rotation, facing);
    // The clock's double frame time is added to the timer before it is rounded: after 60 frames
    // of 1/60 s it lies just below 0 (single-precision steps would leave -2.79396772e-07).
    for (int frame = 2; frame < 60; ++frame) {
        // These 58 updates and the two before make 60. The player has been out of range since the
        // second, so the bob timer runs on while the icon is hidden and the shot timer stands
        // still.
        updateObjects();
    }
    EXPECT_EQ(cowboy->bobTimer, -2.80265994e-07f);
}

// The orbit angle advances by 2 pi times the clock's double frame time, rounded to single
// precision once; the enemy steers for the point at that angle on the orbit.
TEST_F(EnemiesTest, TheOrbitAdvancesByTheClocksFrameTime)
{
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step);
        resetGameplayState();
        addPlayer(0.0f, 0.0f);
        const float angle = static_cast<float>(step) * 0.39f;
        const Vec2 start = Vec2::fromAngle(angle) * 90.0f;
        Enemy* enemy = makeTile('K', start.x, start.y);
        updateObjects();
        const float from = (Vec2() - start).toAngle() + 3.14159265f;
        // Not simply 2 pi: the sum is rounded to single precision before the subtraction, and the
        // exact comparison below depends on that rounding. Shortening the expression can change
        // the last bits.
        const float advance = (from + 6.28318531f) - from;
        const float next = static_cast<float>(from + advance * (1.0 / 60.0));
        const Vec2 goal = Vec2(std::cos(next), std::sin(next)) * 100.0f;
        // The step is 1.6 * 2 = 3.2 units, against the 2 of the straight walk from 200 in the
        // distance test.
        const Vec2 expected = start + (goal - start).normalized() * 1.6f * 2.0f;
        EXPECT_EQ(enemy->transform.position.x, expected.x);
        EXPECT_EQ(enemy->transform.position.y, expected.y);
    }
}

TEST_F(EnemiesTest, ShotsLeaveAlongTheFacingAsTheShooterMakesThem)
{
    struct Case {
        char tile;
        bool stuns;
        float speed, width;
        bool tinted;
    };
    const Case cases[] = {{'E', false, 5.0f, 7.0f, false}, {'C', true, 7.5f, 14.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        resetGameplayState();
        addPlayer(0.0f, 0.0f);
        Enemy* enemy = makeTile(c.tile, 0.0f, 100.0f);
        // An expired timer makes the enemy fire on the first update instead of after its opening
        // interval.
        enemy->shotTimer = 0.0f;
        updateObjects();
        std::vector<bullet*> fired = shots();
        ASSERT_EQ(fired.size(), 1u);
        bullet* shot = fired[0];
        EXPECT_EQ(shot->stuns, c.stuns);
        EXPECT_EQ(shot->speed, c.speed);
        EXPECT_EQ(shot->damage, 1);
        EXPECT_EQ(shot->kind, KindEnemyShot);
        EXPECT_EQ(shot->layer, 9.0f);
        EXPECT_EQ(shot->transform.scale.x, c.width);
        EXPECT_EQ(shot->transform.rotation, 0.0f);
        EXPECT_NEAR(shot->direction.x, 0.0f, 1e-6f);
        EXPECT_NEAR(shot->direction.y, -1.0f, 1e-6f);
        EXPECT_EQ(shot->modColorEnabled, c.tinted);
        if (c.tinted) {
            EXPECT_EQ(shot->modColor, StunShotColor);
        }
    }
}

}  // namespace
