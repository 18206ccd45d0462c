/*
 * Turns one picked room of the layout file into game objects. readRoomLayout seeds the random
 * numbers, gets a filled RoomLayout and hands it to buildRoom, which walks the grid and passes
 * each recognised tile to buildTile with the centre of its cell. Enemies are also recorded in
 * enemyList, while the player's tile only places an existing player, so runState.playerObject has
 * to be set beforehand.
 */
#include "gameplay/Room.h"

#include "KERandom.h"
#include "KEStateManager.h"
#include "gameplay/Enemies.h"
#include "gameplay/GameplayTextures.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "objects/ObjectList.h"

std::vector<Enemy*> enemyList;

namespace {

// The punk and the hip-hop enemy are a cell and a quarter wide.
constexpr float WideEnemyWidth = 28.57143f;

// The name counts in play: the interaction rules compare it with "StaticEnemy" to decide who gives
// way. TileWidth is passed after the width, so an enemy one cell wide is square, unlike the
// obstacles.
void addEnemy(Enemy* enemy, const char* name, float x, float y, float width, Texture* texture)
{
    addObject(enemy, name, x, y, width, TileWidth, 0.0f, unitSquareMesh, texture);
    enemyList.push_back(enemy);
}

void addObstacle(GameObject* obstacle, const char* name, float x, float y, Texture* texture)
{
    addObject(obstacle, name, x, y, TileWidth, TileHeight, 0.0f, unitSquareMesh, texture);
}

void buildTile(char tile, float x, float y)
{
    const GameplayTextures& t = gameplayTextures;
    switch (tile) {
    case 'E':
        addEnemy(new Enemy(2, 1.0f, 300.0f, 150.0f, 1.0f), "enemy", x, y, TileWidth, t.enemyFrame);
        break;
    case 'C':
        // Its constructor adds its sound icon before the cowboy itself is added.
        addEnemy(new StaticEnemy(160.0f, 3.0f), "StaticEnemy", x, y, TileWidth, t.cowboyFrame);
        break;
    case 'P':
        addEnemy(new PunkEnemy(14, 1.2f, 0.0f, 0.0f, 0.1f), "PunkEnemy", x, y, WideEnemyWidth, t.punkFrame);
        break;
    case 'K':
        addEnemy(new orbitEnemy(2, 1.0f, 300.0f, 150.0f, 1.0f), "HipHopEnemy", x, y, WideEnemyWidth,
                 t.hipHopFrame);
        break;
    case 'W':
        addObstacle(new wall, "wall", x, y, t.walls);
        break;
    case 'H':
        addObstacle(new holes, "hole", x, y, t.hole);
        break;
    case 'S':
        addObstacle(new slow_obstacle, "slow", x, y, t.gum);
        break;
    case 'D':
        addObstacle(new spikes, "spikes", x, y, t.spikes);
        break;
    // Creates nothing: the player is moved here and resized to one cell. With several such tiles
    // the last in row order wins; with none the player stays where it was.
    case 'O':
        if (runState.playerObject) {
            runState.playerObject->transform.position = Vec2(x, y);
            runState.playerObject->transform.scale = Vec2(TileWidth, TileHeight);
        }
        break;
    default:
        break;
    }
}

}  // namespace

void readRoomLayout(const char* path)
{
    // Read through the engine, so that a replayed session draws the same room and timers.
    SeedRandom(static_cast<uint32_t>(ReadCalendarTime()));
    RoomLayout layout;
    // Must follow the seeding, because picking the room already draws from Random.
    if (!readPickedRoom(path, &layout)) {
        return;
    }
    buildRoom(layout);
}

void buildRoom(const RoomLayout& layout)
{
    for (int row = 0; row < RoomRows; ++row) {
        for (int column = 0; column < RoomColumns; ++column) {
            const char tile = roomTile(layout, row, column);
            if (tile != 0) {
                buildTile(tile, cellCentreX(column), cellCentreY(row));
            }
        }
    }
}
