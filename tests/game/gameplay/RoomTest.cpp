/*
 * Checks how a text layout becomes a room: which room is picked, where the player starts, what
 * each tile creates and what happens when no room can be read. The tests write a layout, call
 * nextRoom, then inspect the global state it leaves in the object list, enemyList, roomHistory and
 * the player. Because that state outlives a single build, a test that loops over cases resets it
 * at the start of each case.
 */
#include "GameplayFixture.h"

#include "gameplay/Enemies.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "objects/ObjectList.h"

#include <set>
#include <string>
#include <vector>

namespace {

using RoomTest = GameplayTest;

// A layout of `rooms` rooms; room k has one wall in row 0 at column k, so the built room says
// which it was.
std::string markedRooms(int rooms)
{
    std::string text;
    for (int k = 0; k < rooms; ++k) {
        for (int row = 0; row < 27; ++row) {
            // The marker column must lie inside this line, so at most 35 rooms can be told apart.
            std::string line(35, '.');
            if (row == 0)
                line[static_cast<size_t>(k)] = 'W';
            text += line + "\n";
        }
        text += "# room " + std::to_string(k) + "\n";
    }
    return text;
}

// Builds the next room (as every room start does) and says which marked room it was.
int nextRoom()
{
    // The old room has to go first, or its wall would be counted with the new one. The player is
    // added before the layout is read because the start cell moves and resizes it.
    clearObjects();
    runState.playerObject = addObject(new player, "player", 0, 0, 1, 1, 0, unitSquareMesh, nullptr);
    readRoomLayout(".\\data\\newlayout.txt");
    std::vector<GameObject*> walls;
    findObjectsByName("wall", walls);
    // Anything but exactly one wall gives -1, which the repetition test rejects. The other tests
    // ignore the result and look at the objects instead.
    if (walls.size() != 1)
        return -1;
    const float x = walls[0]->transform.position.x;
    // The wall sits at its cell's centre, so the division gives k + 0.5 and the cast drops the
    // half: x = -297.14 gives 102.86 / 22.857 = 4.5, hence room 4.
    return static_cast<int>((x + 400.0f) / CellWidth);
}

TEST_F(RoomTest, RoomsAreNotRepeatedUntilEveryRoomHasBeenPlayed)
{
    for (int rooms : {1, 2, 5}) {
        SCOPED_TRACE(rooms);
        resetGameplayState();
        writeLayout(markedRooms(rooms));
        std::vector<int> played;
        // Four full rounds and two more draws, so the no-repeat check also covers the step from
        // one round into the next.
        for (int i = 0; i < 4 * rooms + 2; ++i)
            played.push_back(nextRoom());
        if (rooms == 1) {
            EXPECT_EQ(std::set<int>(played.begin(), played.end()).size(), 1u);
        }
        for (size_t i = 0; i < played.size(); ++i) {
            ASSERT_GE(played[i], 0) << i;
            if (i > 0 && rooms > 1) {
                EXPECT_NE(played[i], played[i - 1]) << i;
            }
        }
        // The first n rooms are all different.
        std::set<int> first(played.begin(), played.begin() + rooms);
        EXPECT_EQ(first.size(), static_cast<size_t>(rooms));
        // With two rooms and no immediate repeat, the order can only alternate, as in 0, 1, 0, 1.
        if (rooms == 2) {
            for (size_t i = 2; i < played.size(); ++i) {
                EXPECT_EQ(played[i], played[i - 2]) << i;
            }
        }
    }
}

TEST_F(RoomTest, TheStartCellPlacesAndSizesThePlayerAtItsCentre)
{
    struct Case {
        int row, column;
        float x, y;
    };
    // Cells are 800/35 wide and 550/27 high, counted from the top left corner at (-400, 250). Row
    // 26 is therefore centred at 250 - 26.5 * 20.37 = -289.81.
    const Case cases[] = {{0, 0, -388.57144f, 239.81482f}, {26, 34, 388.57147f, -289.81482f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        resetGameplayState();
        std::string text;
        for (int row = 0; row < 27; ++row) {
            std::string line(40, ' ');
            if (row == c.row)
                line[static_cast<size_t>(c.column)] = 'O';
            text += line + "\n";
        }
        writeLayout(text + "#\n");
        nextRoom();
        EXPECT_FLOAT_EQ(runState.playerObject->transform.position.x, c.x);
        EXPECT_FLOAT_EQ(runState.playerObject->transform.position.y, c.y);
        EXPECT_FLOAT_EQ(runState.playerObject->transform.scale.x, 22.857143f);
        EXPECT_FLOAT_EQ(runState.playerObject->transform.scale.y, 20.37037f);
    }
}

// Every tile in reading order, with what it creates; the cowboy's sound icon comes before it.
TEST_F(RoomTest, EveryTileCreatesItsObjectInReadingOrder)
{
    // The 'O' adds no object of its own but gives the player its cell size; '.', the space and the
    // lower-case letters create nothing.
    std::string text = "EWHSDOCPK.ewx \n";
    text += std::string(35, '.') + "W\n";  // column 35 is beyond the grid
    writeLayout(text + "#\n");
    nextRoom();
    struct Expected {
        const char* name;
        int32_t kind;
        float width, height, layer;
    };
    const Expected expected[] = {
        {"player", KindPlayer, 22.857143f, 20.37037f, 10.0f},
        {"enemy", KindEnemy, 22.857143f, 22.857143f, 9.5f},
        {"wall", KindWall, 22.857143f, 20.37037f, 8.0f},
        {"hole", KindHole, 22.857143f, 20.37037f, 8.0f},
        {"slow", KindSlow, 22.857143f, 20.37037f, 8.0f},
        {"spikes", KindSpikes, 22.857143f, 20.37037f, 8.0f},
        {"sound", KindNone, 40.0f, 40.0f, 10.0f},
        {"StaticEnemy", KindEnemy, 22.857143f, 22.857143f, 9.5f},
        {"PunkEnemy", KindEnemy, 28.57143f, 22.857143f, 9.5f},
        {"HipHopEnemy", KindEnemy, 28.57143f, 22.857143f, 9.5f},
    };
    std::vector<GameObject*> listed;
    ObjectWalk walk;
    while (GameObject* object = walk.next())
        listed.push_back(object);
    // Must stop the test on a mismatch, since the loop and the fixed indexes below rely on both
    // lists having the same length.
    ASSERT_EQ(listed.size(), std::size(expected));
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(listed[i]->name, expected[i].name);
        EXPECT_EQ(listed[i]->kind, expected[i].kind);
        EXPECT_FLOAT_EQ(listed[i]->transform.scale.x, expected[i].width);
        EXPECT_FLOAT_EQ(listed[i]->transform.scale.y, expected[i].height);
        EXPECT_EQ(listed[i]->layer, expected[i].layer);
        if (i > 0 && expected[i].kind != KindNone) {
            EXPECT_FLOAT_EQ(listed[i]->transform.position.y, 239.81482f);
        }
    }
    // The sound icon starts 100 above the origin, where the cowboy stood when it was made.
    EXPECT_FLOAT_EQ(listed[6]->transform.position.y, 100.0f);
    // Enemies are listed in creation order without the sound icon, which is why the indexes jump
    // from 1 to 7.
    ASSERT_EQ(enemyList.size(), 4u);
    EXPECT_EQ(enemyList[0], listed[1]);
    EXPECT_EQ(enemyList[1], listed[7]);
    EXPECT_EQ(enemyList[2], listed[8]);
    EXPECT_EQ(enemyList[3], listed[9]);
    int points = 0;
    for (Enemy* enemy : enemyList)
        points += enemy->pointValue;
    EXPECT_EQ(points, 3);
}

TEST_F(RoomTest, WithoutAUsableLayoutNoRoomIsBuilt)
{
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
    };
    // The file-less case comes first, before this test has written any layout.
    const Case cases[] = {{"no file", nullptr}, {"empty file", ""}, {"no '#' line", "EEEE\nWWWW\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        if (c.text)
            writeLayout(c.text);
        nextRoom();
        // The one object is the player that nextRoom added itself.
        EXPECT_EQ(objectCount(), 1u);
        EXPECT_TRUE(enemyList.empty());
        // A failed read must not count as a room played.
        EXPECT_TRUE(roomHistory.empty());
        EXPECT_EQ(runState.playerObject->transform.scale.x, 1.0f);
    }
}

}  // namespace
