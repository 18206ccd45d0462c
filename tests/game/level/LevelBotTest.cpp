#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GameStates.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "LevelRun.h"
#include "ScreenRun.h"
#include "gameplay/Enemies.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

namespace {

constexpr int BotFrames = 20000;
constexpr int ClientWidth = 160;
constexpr int ClientHeight = 120;
// Every room holds well under a hundred objects besides the notes in flight.
constexpr size_t MaxObjects = 1500;

// The nearest enemy still in play that can be killed.
const Enemy* nearestEnemy()
{
    const Enemy* nearest = nullptr;
    float best = 0;
    for (const Enemy* enemy : enemyList) {
        if (!enemy->alive || enemy->pointValue == 0)
            continue;
        const Vec2 d = enemy->transform.position - runState.playerObject->transform.position;
        const float distance = d.x * d.x + d.y * d.y;
        if (!nearest || distance < best) {
            nearest = enemy;
            best = distance;
        }
    }
    return nearest;
}

std::vector<TestRoom> botRooms()
{
    TestRoom empty;
    empty.put(13, 17, 'O');
    for (int c = 5; c < 30; ++c)
        empty.put(3, c, 'W');

    TestRoom gum;
    gum.put(13, 5, 'O').put(13, 14, 'E').put(5, 25, 'E');
    for (int r = 10; r < 17; ++r)
        gum.put(r, 8, 'S').put(r, 20, 'D');
    for (int c = 0; c < 35; ++c)
        gum.put(0, c, 'W').put(26, c, 'W');

    TestRoom holes;
    holes.put(20, 17, 'O').put(8, 17, 'K').put(4, 4, 'C');
    for (int c = 10; c < 25; ++c)
        holes.put(14, c, 'H');

    TestRoom punk;
    punk.put(13, 3, 'O').put(13, 30, 'P').put(2, 17, 'E');
    for (int r = 9; r < 12; ++r)
        punk.put(r, 16, 'W');
    // Worth nothing: its stairs show at once, under the cowboy's fire.
    TestRoom cowboys;
    cowboys.put(13, 17, 'O').put(10, 17, 'C').put(16, 12, 'C').put(13, 22, 'H').put(14, 17, 'S');

    TestRoom close;
    close.put(13, 10, 'O').put(13, 16, 'E').put(8, 12, 'E').put(18, 12, 'K');
    return {empty, gum, cowboys, holes, close, punk};
}

// Seeded random input through the whole game at full speed: Alex walks, turns, catches and
// releases, raises and lowers the shield, fires the shockwave and pauses now and then; after the
// lose or the win screen the bot goes back through the main menu and plays on. Every frame the
// object count stays bounded, and every room ends only by its stairs or by the last life.
TEST(LevelBot, SeededRandomPlayThroughManyRooms)
{
    ScreenRun run(StateLevel, ClientWidth, ClientHeight);
    ASSERT_TRUE(run.started());
    RoomFile rooms(botRooms());
    ASSERT_TRUE(rooms.ok());

    std::mt19937 random(20261221);
    auto chance = [&random](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    const uint8_t moves[] = {'W', 'A', 'S', 'D'};
    bool held[4] = {};
    bool leftHeld = false;
    float closest = 1e9f;
    int stuckFrames = 0;
    int detourKey = 0;
    int detourFrames = 0;
    int byStairs = 0;
    int byLosing = 0;
    int wins = 0;
    int otherExits = 0;
    size_t mostObjects = 0;

    for (int f = 0; f < BotFrames - 1; ++f) {
        run.at(f).check([&, f] {
            mostObjects = std::max(mostObjects, objectCount());
            ScriptFrame next = run.at(f + 1);
            if (currentState != StateLevel) {
                for (int k = 0; k < 4; ++k)
                    if (held[k]) {
                        next.release(moves[k]);
                        held[k] = false;
                    }
                if (leftHeld) {
                    next.release(MouseLeft);
                    leftHeld = false;
                } else if (f % 2 == 0) {
                    // The lose screen, the win screen and the credits give way to Space; the
                    // main menu to a click on Play.
                    int x = 0;
                    int y = 0;
                    worldToClient(Vec2(5, 57), ClientWidth, ClientHeight, &x, &y);
                    next.moveCursor(x, y).tap(currentState == StateMainMenu ? uint8_t(MouseLeft)
                                                                            : uint8_t(KeySpace));
                }
                return;
            }
            if (nextState != currentState) {
                const Vec2 d =
                    runState.playerObject->transform.position - runState.stairsObject->transform.position;
                const float reach = runState.stairsObject->transform.scale.x +
                                    runState.playerObject->transform.scale.x - 30.0f;
                const bool atStairs = runState.stairsObject->active && runState.stairsObject->visible &&
                                      std::sqrt(d.x * d.x + d.y * d.y) <= reach + 0.001f;
                if ((nextState == GameStateRestart || nextState == StateWin) && atStairs) {
                    ++byStairs;
                    wins += nextState == StateWin;
                } else if (nextState == StateLose && runState.lives <= 0)
                    ++byLosing;
                else
                    ++otherExits;
            }
            if (levelState.mode != Playing) {
                if (f % 3 == 0)
                    next.tap(KeyEscape);
                return;
            }
            // Towards the stairs once they show; a wall or a hole in the way sends Alex off in a
            // random direction for a while. Wandering otherwise.
            const Vec2 toStairs =
                runState.stairsObject->transform.position - runState.playerObject->transform.position;
            bool want[4] = {toStairs.y > 5, toStairs.x < -5, toStairs.y<-5, toStairs.x> 5};
            if (runState.stairsObject->active) {
                const float distance = std::sqrt(toStairs.x * toStairs.x + toStairs.y * toStairs.y);
                stuckFrames = distance > closest - 0.5f ? stuckFrames + 1 : 0;
                closest = std::min(closest, distance);
                if (stuckFrames > 20) {
                    detourKey = std::uniform_int_distribution<int>(0, 3)(random);
                    detourFrames = 45;
                    stuckFrames = 0;
                    closest = distance;
                }
                if (detourFrames > 0) {
                    --detourFrames;
                    for (int k = 0; k < 4; ++k)
                        want[k] = k == detourKey;
                }
            } else {
                closest = 1e9f;
            }
            for (int k = 0; k < 4; ++k) {
                bool hold = runState.stairsObject->active ? want[k] : (chance(0.08) ? !held[k] : held[k]);
                if (hold != held[k]) {
                    held[k] = hold;
                    hold ? next.press(moves[k]) : next.release(moves[k]);
                }
            }
            // Mostly the shield towards an enemy, so that notes go back where they came from.
            if (chance(0.2)) {
                const Enemy* target = nearestEnemy();
                Vec2 aim(std::uniform_real_distribution<float>(-400, 400)(random),
                         std::uniform_real_distribution<float>(-300, 300)(random));
                if (target && chance(0.7))
                    aim = target->transform.position +
                          Vec2(std::uniform_real_distribution<float>(-15, 15)(random),
                               std::uniform_real_distribution<float>(-15, 15)(random));
                int x = 0;
                int y = 0;
                worldToClient(aim, ClientWidth, ClientHeight, &x, &y);
                next.moveCursor(x, y);
            }
            if (chance(0.05)) {
                leftHeld = !leftHeld;
                leftHeld ? next.press(MouseLeft) : next.release(MouseLeft);
            } else if (chance(0.01)) {
                next.tap(MouseRight);
            } else if (chance(0.02)) {
                next.tap(KeySpace);
            } else if (chance(0.002)) {
                next.tap(KeyEscape);
            } else if (chance(0.003)) {
                // Ctrl+J, a point nearer the win.
                next.press(KeyCtrl).tap('J');
                run.at(f + 2).release(KeyCtrl);
            }
        });
    }
    run.runFrames(BotFrames);

    EXPECT_LE(mostObjects, MaxObjects);
    EXPECT_EQ(otherExits, 0) << "a room ended neither by its stairs nor by losing";
    EXPECT_GE(byStairs, 10) << "the bot went through many rooms";
    EXPECT_GE(byLosing, 1);
    std::printf("bot: %d rooms left by the stairs, %d of them to the win screen, %d runs lost, at most %zu "
                "objects\n",
                byStairs, wins, byLosing, mostObjects);
}

}  // namespace
