// The interaction pass over a room-like list of 1,000 and 3,000 objects (obstacles mostly, some
// enemies, notes of both sides, pickups, objects of no kind, the player and the shield), timed
// both ways: every pair tested as the rules are written, and the pass the game runs, which visits
// only the pairs some rule applies to. Each sample builds the scene afresh and times one pass.
// Prints the median and the 95th percentile of each, and their ratio.
//
// Needs no display: nothing is drawn. It runs in a folder of its own with an empty data folder,
// so that no image is loaded.

#include "InteractionsEveryPair.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const int Samples = 41;
const float CellWidth = 800.0f / 35.0f;
const float CellHeight = 550.0f / 27.0f;

float coordinate(float range)
{
    return static_cast<float>(std::rand() % 10000) / 10000.0f * range - range * 0.5f;
}

void buildScene(int objects)
{
    clearObjects();
    enemyList.clear();
    std::srand(42);
    runState.playerObject = addObject(new player, "player", 0, 0, CellWidth, CellHeight, 0, nullptr, nullptr);
    runState.playerObject->invulnerable = true;
    shield* guard = addObject(new shield, "shield", 0, 0, 1, 1, 0, nullptr, nullptr);
    runState.playerObject->shieldObject = guard;
    guard->setupShield();
    for (int n = 2; n < objects; ++n) {
        const float x = coordinate(800.0f), y = coordinate(550.0f);
        const int pick = std::rand() % 100;
        if (pick < 70) {
            GameObject* tile = pick < 50   ? static_cast<GameObject*>(new wall)
                               : pick < 58 ? static_cast<GameObject*>(new holes)
                               : pick < 64 ? static_cast<GameObject*>(new spikes)
                                           : static_cast<GameObject*>(new slow_obstacle);
            addObject(tile, "tile", x, y, CellWidth, CellHeight, 0, nullptr, nullptr);
        } else if (pick < 75) {
            Enemy* enemy = addObject(new Enemy(2, 1, 300, 150, 1), "enemy", x, y, CellWidth, CellWidth, 0,
                                     nullptr, nullptr);
            enemyList.push_back(enemy);
        } else if (pick < 90) {
            bullet* shot =
                addObject(new bullet(false, 5.0f, 0, false), "bullet", x, y, 7, 20, 0, nullptr, nullptr);
            shot->kind = pick < 80 ? KindPlayerShot : KindEnemyShot;
        } else if (pick < 95) {
            pickup* item = addObject(new pickup, "pickup", x, y, 15, 15, 0, nullptr, nullptr);
            item->kind = KindPickup;
        } else {
            addObject(new GameObject, "hud", x, y, 20, 20, 0, nullptr, nullptr);
        }
    }
    sortObjectsByLayer();
}

double timePass(void (*pass)())
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Figures {
    double median;
    double p95;
};

Figures measure(int objects, void (*pass)())
{
    std::vector<double> times;
    for (int i = 0; i < Samples; ++i) {
        buildScene(objects);
        times.push_back(timePass(pass));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[(times.size() * 95) / 100]};
}

}  // namespace

int main()
{
    char folder[] = "/tmp/beatmire-interaction-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0 || mkdir("data", 0700) != 0) {
        return 1;
    }
    for (int objects : {1000, 3000}) {
        const Figures every = measure(objects, resolveInteractionsEveryPair);
        const Figures pass = measure(objects, resolveInteractions);
        std::printf(
            "interactions %d objects: every pair median %.3f ms p95 %.3f ms; the pass median %.3f ms p95 "
            "%.3f ms; ratio %.2f\n",
            objects, every.median, every.p95, pass.median, pass.p95, every.median / pass.median);
    }
    clearObjects();
    rmdir("data");
    if (chdir("/") == 0) {
        rmdir(folder);
    }
    return 0;
}
