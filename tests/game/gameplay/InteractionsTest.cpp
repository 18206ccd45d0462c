/*
 * Checks the rules that apply when two objects meet: pushing, blocking, slowing, hits, pickups and
 * the shield. A test places objects at chosen distances, runs the interaction pass and compares
 * positions, health, lives and flags. The pass works through pairs in list order, and some rules
 * depend on which object comes first, so many cases are built in both orders; the order of the add
 * calls is therefore part of the test. The last test builds crowded random scenes and compares the
 * pass with a plain version that tries every pair, using a hash of the resulting state.
 */
#include "GameplayFixture.h"

#include "GameStates.h"
#include "InteractionsEveryPair.h"
#include "KERandom.h"
#include "PlayRun.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/ObjectList.h"

#include <cstdint>
#include <cstdlib>

#include <functional>
#include <vector>

namespace {

using InteractionsTest = GameplayTest;

// The name also picks the class: "StaticEnemy" gives the cowboy, any other name the plain enemy
// with 2 health. Unlike the enemies of the update tests, these are not entered in enemyList, so
// they exist for the object list alone.
Enemy* addEnemy(const char* name, float x, float y)
{
    Enemy* enemy =
        std::string(name) == "StaticEnemy" ? new StaticEnemy(160, 3) : new Enemy(2, 1, 300, 150, 1);
    addObject(enemy, name, x, y, CellWidth, CellWidth, 0, unitSquareMesh, nullptr);
    return enemy;
}

// T needs a default constructor. The tile gets the size of one room cell, about 22.86 by 20.37,
// which the distances in the tests below are measured against.
template <class T> T* addTile(const char* name, float x, float y)
{
    return addObject(new T, name, x, y, CellWidth, CellHeight, 0, unitSquareMesh, nullptr);
}

// Enemies push the player apart by the overlap of the enemy's half-width circle and the player's
// half-width + 15 circle (here 11.428572 + 26.428572 - 33.857143 = 4).
TEST_F(InteractionsTest, PushesShareTheOverlapUnlessAnEnemyStandsFirm)
{
    struct Case {
        const char* what;
        const char* enemyName;
        bool playerFirst;
        float playerMoved, enemyMoved;  // along +x, the enemy standing to the left
    };
    const Case cases[] = {
        {"walking enemy first", "enemy", false, 2.0f, -2.0f},
        {"player first", "enemy", true, 2.0f, -2.0f},
        {"cowboy: the player takes it all", "StaticEnemy", false, 4.0f, 0.0f},
        {"cowboy after the player", "StaticEnemy", true, 4.0f, 0.0f},
    };
    const float gap = 33.857143f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        player* alex = nullptr;
        // The player is created on one side of the enemy or the other in list order, so that both
        // orders of the pair are tried with the same geometry.
        if (c.playerFirst) {
            alex = addPlayer(0.0f, 0.0f);
        }
        Enemy* enemy = addEnemy(c.enemyName, -gap, 0.0f);
        if (!c.playerFirst) {
            alex = addPlayer(0.0f, 0.0f);
        }
        resolveInteractions();
        EXPECT_NEAR(alex->transform.position.x, c.playerMoved, 1e-4f);
        // The enemy starts at -gap, so adding gap leaves just its own movement: -2 when it takes
        // half of the overlap of 4, 0 when it stands firm.
        EXPECT_NEAR(enemy->transform.position.x + gap, c.enemyMoved, 1e-4f);
        // Touching an enemy pushes the player but costs no life.
        EXPECT_EQ(runState.lives, MaxLives);
    }
}

TEST_F(InteractionsTest, OfTwoOverlappingEnemiesOnlyTheEarlierMoves)
{
    struct Case {
        const char* first;
        float firstMoved;
    };
    // Two half widths add up to CellWidth, so centres CellWidth - 4 apart overlap by 4. The
    // earlier enemy takes all of it and moves to -4. When the earlier one is a cowboy nobody
    // moves, and the overlap remains.
    const Case cases[] = {{"enemy", -4.0f}, {"StaticEnemy", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        resetGameplayState();
        Enemy* earlier = addEnemy(c.first, 0.0f, 0.0f);
        Enemy* later = addEnemy("enemy", CellWidth - 4.0f, 0.0f);
        resolveInteractions();
        EXPECT_NEAR(earlier->transform.position.x, c.firstMoved, 1e-4f);
        EXPECT_FLOAT_EQ(later->transform.position.x, CellWidth - 4.0f);
    }
}

TEST_F(InteractionsTest, WallsAndHolesBlockAndTurnTheOrbit)
{
    struct Case {
        const char* what;
        bool hole;
        bool obstacleFirst;
        bool blocksPlayer;
    };
    const Case cases[] = {
        {"wall before", false, true, true},
        {"wall after", false, false, true},
        {"hole before", true, true, true},
        // There is no rule for a player before a hole.
        {"hole after", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        // Both branches are cast to GameObject* because the conditional operator needs one common
        // type for holes and wall.
        auto addBlock = [&](float x) -> GameObject* {
            return c.hole ? static_cast<GameObject*>(addTile<holes>("hole", x, 0.0f))
                          : static_cast<GameObject*>(addTile<wall>("wall", x, 0.0f));
        };
        GameObject* forPlayer = nullptr;
        GameObject* forEnemy = nullptr;
        // Player and enemy each get a block of their own, 200 apart, so neither result can come
        // from the other's block. Each starts 20 from its block's centre, less than a cell width
        // of about 22.86, and so overlaps it.
        if (c.obstacleFirst) {
            forPlayer = addBlock(0.0f);
            forEnemy = addBlock(200.0f);
        }
        player* alex = addPlayer(-20.0f, 0.0f);
        Enemy* enemy = addEnemy("enemy", 220.0f, 0.0f);
        if (!c.obstacleFirst) {
            forPlayer = addBlock(0.0f);
            forEnemy = addBlock(200.0f);
        }
        resolveInteractions();
        // Being blocked shows as a push further left, away from the block. In the row without a
        // rule the player keeps its x of -20 and the comparison is false.
        EXPECT_EQ(alex->transform.position.x < -20.0f, c.blocksPlayer) << alex->transform.position.x;
        // The enemy is pushed out to the right and its orbit turned in all four rows, including
        // the one where the player is not blocked.
        EXPECT_GT(enemy->transform.position.x, 220.0f);
        EXPECT_TRUE(enemy->orbitReversed);
        // The obstacle itself never gives way.
        EXPECT_EQ(forPlayer->transform.position.x, 0.0f);
        EXPECT_EQ(forEnemy->transform.position.x, 200.0f);
    }
}

TEST_F(InteractionsTest, SpikesCostALifeThenNothingForTheGracePeriod)
{
    addTile<spikes>("spikes", 0.0f, 0.0f);
    player* alex = addPlayer(0.0f, 0.0f);
    std::vector<int> lossFrames;
    // With 91 frames from one loss to the next, a fourth would come on frame 274, so 200 frames
    // hold exactly three.
    for (int frame = 1; frame <= 200; ++frame) {
        const int32_t before = runState.lives;
        stepFrame();
        if (runState.lives < before) {
            lossFrames.push_back(frame);
        }
    }
    // 1.5 s of 1/60 s frames, counted down in single precision: 90 steps leave a trace of
    // protection, the 91st ends it.
    EXPECT_EQ(lossFrames, (std::vector<int>{1, 92, 183}));
    EXPECT_EQ(runState.lives, MaxLives - 3);
    // The last loss on frame 183 protects the player until frame 274, so the tint that goes with
    // the protection is still on at frame 200.
    EXPECT_TRUE(alex->modColorEnabled);
}

TEST_F(InteractionsTest, GumAndSpikesSlowEnemiesAndGumSlowsThePlayer)
{
    for (bool obstacleFirst : {true, false}) {
        SCOPED_TRACE(obstacleFirst);
        resetGameplayState();
        std::vector<GameObject*> patches;
        // Kept in a lambda so that the same three patches can be added before or after the
        // characters. They lie 100 apart, so each character touches just one.
        auto addPatches = [&] {
            patches.push_back(addTile<slow_obstacle>("slow", 0.0f, 0.0f));
            patches.push_back(addTile<spikes>("spikes", 100.0f, 0.0f));
            patches.push_back(addTile<slow_obstacle>("slow", 200.0f, 0.0f));
        };
        if (obstacleFirst) {
            addPatches();
        }
        player* alex = addPlayer(0.0f, 10.0f);
        alex->invulnerable = true;
        Enemy* onSpikes = addEnemy("enemy", 100.0f, 10.0f);
        Enemy* onGum = addEnemy("enemy", 200.0f, -10.0f);
        if (!obstacleFirst) {
            addPatches();
        }
        resolveInteractions();
        // The pass only sets the flags here. No update runs afterwards, which would use up and
        // clear those of the enemies.
        EXPECT_TRUE(alex->slowed);
        EXPECT_TRUE(onSpikes->slowed);
        EXPECT_TRUE(onGum->slowed);
        EXPECT_EQ(runState.lives, MaxLives);
    }
}

TEST_F(InteractionsTest, PickupsAndStairsReachBeyondThePlayersSprite)
{
    struct Case {
        const char* what;
        int32_t kind;
        float pickupWidth;
        float distance;
        bool collected;
    };
    // The reach is the player's whole width plus half the pickup's: 22.857143 + 7.5 = 30.357143
    // for a life, and 22.857143 + 6.5 = 29.357143 for a guitar.
    const float lifeReach = CellWidth + 7.5f;
    const Case cases[] = {
        {"life at the reach", PickupLife, 15.0f, lifeReach, true},
        {"life just beyond", PickupLife, 15.0f, lifeReach + 0.01f, false},
        {"guitar at the reach", PickupCharge, 13.0f, CellWidth + 6.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        // Both counters start below their maximum so that a gain can show, and each row also
        // checks that the counter of the other kind stays as it was.
        runState.lives = 3;
        runState.shieldCharge = 4;
        pickup* item = addObject(new pickup, "pickup", c.distance, 0.0f, c.pickupWidth, 15.0f, 0,
                                 unitSquareMesh, nullptr);
        item->pickupKind = c.kind;
        item->kind = KindPickup;
        addPlayer(0.0f, 0.0f);
        resolveInteractions();
        EXPECT_EQ(item->alive, !c.collected);
        EXPECT_EQ(runState.lives, c.collected && c.kind == PickupLife ? 4 : 3);
        // A guitar fills the charge completely, whatever it was before, while a life adds one.
        EXPECT_EQ(runState.shieldCharge, c.collected && c.kind == PickupCharge ? FullShieldCharge : 4);
    }
    // A life at five lives is taken and changes nothing.
    resetGameplayState();
    addPlayer(0.0f, 0.0f);
    pickup* item = addObject(new pickup, "pickup", 0, 0, 15, 15, 0, unitSquareMesh, nullptr);
    item->kind = KindPickup;
    resolveInteractions();
    EXPECT_FALSE(item->alive);
    EXPECT_EQ(runState.lives, MaxLives);
}

TEST_F(InteractionsTest, TheStairsTakeThePlayerWithinTheirShortenedReach)
{
    struct Case {
        float distance;
        int32_t points;
        GameStateId next;
    };
    // Half the stairs' width plus the player's whole width is 25 + 22.857143 = 47.857143, and the
    // reach is 5 less. Within it, points still to win lead to a restart, and zero or fewer to the
    // win; just beyond it the state stays the level.
    const Case cases[] = {
        {42.857143f, 1, GameStateRestart},
        {42.857143f, 0, StateWin},
        {42.857143f, -3, StateWin},
        {42.86f, 0, StateLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.points);
        resetGameplayState();
        runState.pointsToWin = c.points;
        // The stairs take the player even while it is inactive.
        addPlayer(0.0f, 0.0f)->active = false;
        runState.stairsObject =
            addObject(new end, "end", c.distance, 0.0f, 50, 50, 0, unitSquareMesh, nullptr);
        // The stairs act in the update pass, so unlike the other rules here this one needs no
        // resolveInteractions.
        updateObjects();
        EXPECT_EQ(nextState, c.next);
    }
}

// Hits are tested on the note's centre against half the player's width, boundary included.
TEST_F(InteractionsTest, NotesHitThePlayerWithinHalfItsWidth)
{
    struct Case {
        const char* what;
        float x;
        bool playerShot;
        bool hits;
    };
    // Half of 22.857143 is 11.428572. The note's own width of 7 does not add to it, so a note
    // whose edge overlaps the player can still miss.
    const float half = CellWidth * 0.5f;
    const Case cases[] = {
        {"inside", half - 1.0f, false, true},
        {"exactly at half the width", half, false, true},
        {"just beyond", half + 0.001f, false, false},
        {"sent back, it passes through", 0.0f, true, false},
    };
    for (bool shotFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(shotFirst);
            resetGameplayState();
            // A zero direction is enough, as the pass looks only at where the note is and not at
            // where it is heading.
            bullet* shot = shotFirst ? addShot(c.x, 0.0f, Vec2()) : nullptr;
            addPlayer(0.0f, 0.0f);
            if (!shotFirst) {
                shot = addShot(c.x, 0.0f, Vec2());
            }
            // Only the kind tells the two sides apart: the same note in the middle of the player
            // does nothing once it counts as the player's.
            if (c.playerShot) {
                shot->kind = KindPlayerShot;
            }
            resolveInteractions();
            EXPECT_EQ(shot->alive, !c.hits);
            EXPECT_EQ(runState.lives, c.hits ? MaxLives - 1 : MaxLives);
        }
    }
}

TEST_F(InteractionsTest, PlayerShotsHurtEnemiesWithinHalfTheirWidth)
{
    struct Case {
        const char* what;
        const char* enemyName;
        float x;
        bool held;
        bool shotFirst;
        int32_t healthAfter;
        bool removed;
    };
    // Enemies start with 2 health, so one hit leaves 1 and a miss leaves 2. The cowboy keeps its 2
    // although the shot is used up on it, while a carried shot neither hurts nor disappears.
    const Case cases[] = {
        {"enemy before the shot", "enemy", 5.0f, false, false, 1, true},
        {"shot before the enemy", "enemy", 5.0f, false, true, 1, true},
        {"just beyond half the width", "enemy", CellWidth * 0.5f + 0.001f, false, false, 2, false},
        {"a carried shot hurts nobody", "enemy", 5.0f, true, false, 2, false},
        {"the cowboy loses nothing, the shot goes", "StaticEnemy", 5.0f, false, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        bullet* shot = c.shotFirst ? addShot(c.x, 0.0f, Vec2()) : nullptr;
        Enemy* enemy = addEnemy(c.enemyName, 0.0f, 0.0f);
        if (!c.shotFirst) {
            shot = addShot(c.x, 0.0f, Vec2());
        }
        // addShot makes an enemy's note, which would leave other enemies alone, so the kind has to
        // change before the pass runs.
        shot->kind = KindPlayerShot;
        shot->held = c.held;
        resolveInteractions();
        EXPECT_EQ(enemy->health, c.healthAfter);
        EXPECT_EQ(shot->alive, !c.removed);
    }
}

TEST_F(InteractionsTest, WallsRemoveShotsInsideThemButHolesLetThemPass)
{
    struct Case {
        const char* what;
        bool hole;
        bool wallFirst;
        int32_t kind;
        bool held;
        bool removed;
    };
    // For a carried enemy note the list order decides: it is removed when the wall comes first and
    // kept when the wall comes after. A carried player shot is kept with the wall first. Keep
    // these rows in step with the rules if the order of the pairs is ever changed.
    const Case cases[] = {
        {"enemy note, wall first", false, true, KindEnemyShot, false, true},
        {"enemy note, wall after", false, false, KindEnemyShot, false, true},
        {"player shot, wall first", false, true, KindPlayerShot, false, true},
        {"player shot, wall after", false, false, KindPlayerShot, false, true},
        {"carried player shot, wall first", false, true, KindPlayerShot, true, false},
        {"carried enemy note, wall first", false, true, KindEnemyShot, true, true},
        {"carried enemy note, wall after", false, false, KindEnemyShot, true, false},
        {"over a hole", true, true, KindEnemyShot, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        auto block = [&] {
            if (c.hole) {
                addTile<holes>("hole", 0.0f, 0.0f);
            } else {
                addTile<wall>("wall", 0.0f, 0.0f);
            }
        };
        if (c.wallFirst) {
            block();
        }
        // (5, 5) is off centre but well inside the tile, whose half sizes are about 11.43 and
        // 10.19.
        bullet* shot = addShot(5.0f, 5.0f, Vec2());
        shot->kind = c.kind;
        shot->held = c.held;
        if (!c.wallFirst) {
            block();
        }
        resolveInteractions();
        EXPECT_EQ(shot->alive, !c.removed);
    }
}

// The raised shield sends a note in its zone back; a stunning rest stuns through it instead.
TEST_F(InteractionsTest, TheShieldSendsNotesBackButNotTheCowboysRests)
{
    for (bool stuns : {false, true}) {
        for (bool shotFirst : {false, true}) {
            SCOPED_TRACE(stuns);
            SCOPED_TRACE(shotFirst);
            resetGameplayState();
            // At 28 the note is in front of the player, who faces +x, and well outside the 11.43
            // within which it would hit. What happens to it therefore comes from the shield and
            // not from the player's own rule.
            bullet* shot = shotFirst ? addShot(28.0f, 0.0f, Vec2(-1.0f, 0.0f), stuns, 7.5f) : nullptr;
            player* alex = addPlayer(0.0f, 0.0f);
            addShield();
            if (!shotFirst) {
                shot = addShot(28.0f, 0.0f, Vec2(-1.0f, 0.0f), stuns, 7.5f);
            }
            resolveInteractions();
            // The charge ends at 1 for both kinds: a rest that stuns through the shield charges it
            // as well.
            EXPECT_EQ(runState.shieldCharge, 1);
            EXPECT_EQ(alex->stunned, stuns);
            EXPECT_EQ(shot->alive, !stuns);
            // A returned note lives on as the player's shot, so it can hurt enemies from then on.
            // The rest is removed and keeps its kind.
            EXPECT_EQ(shot->kind, stuns ? KindEnemyShot : KindPlayerShot);
            EXPECT_EQ(runState.lives, MaxLives);
        }
    }
}

// Removal is deferred, but a removed object meets nothing more in the pass: a note that has hit
// something acts no further in that frame, whichever came first in the list.
TEST_F(InteractionsTest, ARemovedObjectMeetsNothingMoreInThePass)
{
    // Names the objects a case can contain; the order vector lists them in the order they enter
    // the object list, which is what this test varies.
    enum Piece { Shot, Wall, FirstEnemy, SecondEnemy };
    struct Case {
        const char* what;
        std::vector<Piece> order;
        int32_t healthLost;  // by all the enemies together
    };
    const Case cases[] = {
        {"a note inside a wall, the wall first", {Wall, FirstEnemy, Shot}, 0},
        {"a note inside a wall, the note first: the wall takes it", {Shot, Wall, FirstEnemy}, 0},
        {"a note over two enemies, the enemies first", {FirstEnemy, SecondEnemy, Shot}, 1},
        {"a note over two enemies, the note first: one hit", {Shot, FirstEnemy, SecondEnemy}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        bullet* shot = nullptr;
        Enemy* enemies[2] = {};
        for (Piece piece : c.order) {
            switch (piece) {
            case Shot:
                shot = addShot(0.0f, 0.0f, Vec2());
                shot->kind = KindPlayerShot;
                break;
            case Wall:
                addTile<wall>("wall", 0.0f, 0.0f);
                break;
            case FirstEnemy:
                enemies[0] = addEnemy("enemy", 0.0f, 0.0f);
                break;
            case SecondEnemy:
                // At 5 from the note this enemy is also within half its width of 11.43, so a note
                // that went on acting after its first hit could hurt both.
                enemies[1] = addEnemy("enemy", 5.0f, 0.0f);
                break;
            }
        }
        // Taken before the pass, to show that a removed object stays in the list with alive
        // cleared until the flush. That keeps the pointers read below valid.
        const size_t objects = objectCount();
        resolveInteractions();
        EXPECT_FALSE(shot->alive);
        EXPECT_EQ(objectCount(), objects) << "destroyed only at the next flush";
        int32_t healthLost = 0;
        for (const Enemy* enemy : enemies) {
            // A case without this enemy leaves its slot null.
            if (enemy) {
                // 2 is the health addEnemy gives a plain enemy. The losses are summed because the
                // cases fix how many hits land, not which enemy takes them.
                healthLost += 2 - enemy->health;
            }
        }
        EXPECT_EQ(healthLost, c.healthLost);
    }
}

// A crowded scene of every kind in a shuffled order, so that every rule and its reverse order
// come up, with notes of both sides, held and free, and objects of no kind between them.
void crowdedScene(unsigned seed, int objects)
{
    SeedRandom(seed);
    // Gives -100.0 to 99.9 in steps of 0.1, an area small enough for a few hundred objects of cell
    // size to overlap often.
    auto coordinate = [] { return static_cast<float>(Random() % 2000) / 10.0f - 100.0f; };
    player* alex = addObject(new player, "player", 0, 0, CellWidth, CellHeight, 0, unitSquareMesh, nullptr);
    runState.playerObject = alex;
    // Without protection left over from the start, the first harmful contact already costs a life.
    alex->graceTimer = 0.0f;
    shield* guard = addObject(new shield, "shield", 0, 0, 1, 1, 0, unitSquareMesh, nullptr);
    alex->shieldObject = guard;
    guard->setupShield();
    for (int n = 0; n < objects; ++n) {
        const float x = coordinate(), y = coordinate();
        const int pick = Random() % 12;
        GameObject* made = nullptr;
        switch (pick) {
        case 0:
            made = addTile<wall>("wall", x, y);
            break;
        case 1:
            made = addTile<holes>("hole", x, y);
            break;
        case 2:
            made = addTile<spikes>("spikes", x, y);
            break;
        case 3:
            made = addTile<slow_obstacle>("slow", x, y);
            break;
        case 4:
            made = addEnemy("enemy", x, y);
            break;
        case 5:
            made = addEnemy("StaticEnemy", x, y);
            break;
        case 6: {
            pickup* item = addObject(new pickup, "pickup", x, y, 15, 15, 0, unitSquareMesh, nullptr);
            item->pickupKind = Random() % 2;
            item->kind = KindPickup;
            made = item;
            break;
        }
        case 7:
        case 8:
        // Three of the twelve picks make shots, and one of those three makes them stunning. About
        // a third belong to the player and a fifth are carried.
        case 9: {
            bullet* shot = addObject(new bullet(pick == 9, 5.0f, 0, false), "bullet", x, y, 7, 20, 0,
                                     unitSquareMesh, nullptr);
            shot->kind = Random() % 3 == 0 ? KindPlayerShot : KindEnemyShot;
            shot->held = Random() % 5 == 0;
            made = shot;
            break;
        }
        case 10:
            made = addObject(new GameObject, "sound", x, y, 40, 40, 0, unitSquareMesh, nullptr);
            break;
        default:
            made = addEnemy("enemy", x, y);
            // About half of these are dead from the start but still in the list, so both passes
            // must skip objects that are no longer alive.
            made->alive = Random() % 2 == 0;
            break;
        }
        made->layer = static_cast<float>(Random() % 4);
    }
    // Shuffled by layer: shots and pickups come before and after everything else.
    alex->layer = 1.5f;
    guard->layer = 1.5f;
    // The random layers run from 0 to 3, and 1.5 puts player and shield between 1 and 2. Without
    // the sort both would always come first in the list, and the rules for the reverse order would
    // never be tried with them.
    sortObjectsByLayer();
}

// Folds the state the rules can change into one number. Multiplying by 31 before each addition
// makes the position of a value count, so the same values in another order give a different hash.
// Overflow simply wraps, as the type is unsigned.
uint64_t outcome()
{
    uint64_t h = gameplayStateHash();
    h = h * 31 + static_cast<uint64_t>(runState.shieldCharge);
    h = h * 31 + static_cast<uint64_t>(runState.playerObject->stunFrames);
    h = h * 31 + static_cast<uint64_t>(runState.playerObject->slowed);
    h = h * 31 + static_cast<uint64_t>(nextState);
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->kind == KindEnemy) {
            Enemy* enemy = static_cast<Enemy*>(object);
            // The two flags fill the low bits below the health, so combinations cannot collide:
            // health 2, slowed and not reversed gives 8 + 2 + 0 = 10.
            h = h * 31 + static_cast<uint64_t>(enemy->health * 4 + enemy->slowed * 2 + enemy->orbitReversed);
        }
    }
    return h;
}

// The pass skips the pairs no rule applies to; it must do exactly what testing every pair does.
TEST_F(InteractionsTest, ThePassDoesWhatTestingEveryPairDoes)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        uint64_t results[2] = {};
        int changed = 0;
        for (int way = 0; way < 2; ++way) {
            resetGameplayState();
            // Between 170 objects for seed 1 and 390 for seed 12. Both ways rebuild the scene from
            // the same seed and so start out identical.
            crowdedScene(seed, 150 + static_cast<int>(seed) * 20);
            const uint64_t before = outcome();
            // Later rounds start from the positions, flags and removals the earlier ones left, so
            // a small difference between the two ways has a chance to grow and show.
            for (int round = 0; round < 3; ++round) {
                way == 0 ? resolveInteractionsEveryPair() : resolveInteractions();
            }
            results[way] = outcome();
            changed += results[way] != before;
        }
        EXPECT_EQ(results[1], results[0]);
        // Both ways must have changed the scene. Otherwise equal hashes could just mean that no
        // rule applied at all.
        EXPECT_EQ(changed, 2);
    }
}

}  // namespace
