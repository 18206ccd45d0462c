// The room layout file as the game reads it: every room can be started and cleared.
#include "gameplay/RoomLayout.h"

#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <queue>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const LayoutPath = "data/newlayout.txt";

struct Cell {
    int row;
    int column;
};

bool isEnemy(char tile)
{
    return tile == 'E' || tile == 'C' || tile == 'P' || tile == 'K';
}
bool blocksWalking(char tile)
{
    return tile == 'W' || tile == 'H';
}

// An unreadable file gives no rooms, so a loop over the result can pass without testing anything
// unless the caller also checks that it is not empty. The count is floored at 0 because a negative
// one would turn into a huge size in resize.
std::vector<RoomLayout> readAllRooms()
{
    std::vector<RoomLayout> rooms;
    std::vector<uint8_t> bytes;
    if (!PlatformReadFile(LayoutPath, RoomLayoutFileMaxBytes, &bytes)) {
        return rooms;
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    const int count = countRooms(text, bytes.size());
    rooms.resize(count > 0 ? count : 0);
    for (int index = 0; index < count; ++index) {
        readRoomBlock(text, bytes.size(), index, &rooms[index]);
    }
    return rooms;
}

// Cells reachable from `start` over four-neighbour steps. With `clearance`, a step counts only
// where a 2 x 2 block of walkable cells holds the player, whose circle is wider than a cell is
// high: the player can then really walk there, not just in the cell graph.
std::vector<std::vector<bool>> reachable(const RoomLayout& room, Cell start, bool clearance)
{
    // The range tests come first, so roomTile is not asked about a cell outside the grid.
    auto walkable = [&](int row, int column) {
        return row >= 0 && row < RoomRows && column >= 0 && column < RoomColumns &&
               !blocksWalking(roomTile(room, row, column));
    };
    // With clearance, (row, column) names the cell of a 2 x 2 block with the lowest row and
    // column, and the flood moves from block to block instead of from cell to cell.
    auto fits = [&](int row, int column) {
        if (!clearance) {
            return walkable(row, column);
        }
        return walkable(row, column) && walkable(row + 1, column) && walkable(row, column + 1) &&
               walkable(row + 1, column + 1);
    };
    std::vector<std::vector<bool>> seen(RoomRows, std::vector<bool>(RoomColumns, false));
    std::queue<Cell> queue;
    // The start may lie in any of four blocks: for a start at (5, 7) they begin at (4, 6), (4, 7),
    // (5, 6) and (5, 7). Without clearance the loops run once, for the start itself.
    const int reach = clearance ? 1 : 0;
    for (int dr = -reach; dr <= 0; ++dr) {
        for (int dc = -reach; dc <= 0; ++dc) {
            // fits has to come first: it turns down negative indices before seen is read with
            // them.
            if (fits(start.row + dr, start.column + dc) && !seen[start.row + dr][start.column + dc]) {
                seen[start.row + dr][start.column + dc] = true;
                queue.push({start.row + dr, start.column + dc});
            }
        }
    }
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop();
        const Cell steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const Cell& step : steps) {
            const int row = cell.row + step.row;
            const int column = cell.column + step.column;
            if (fits(row, column) && !seen[row][column]) {
                // Marked when queued rather than when taken out, so a cell enters the queue at
                // most once and the loop ends.
                seen[row][column] = true;
                queue.push({row, column});
            }
        }
    }
    return seen;
}

// The reverse of the start's seeding: a cell belongs to up to four blocks, those starting at it or
// one row or column before it. Only the lower bounds need testing, because the cell itself lies in
// the grid.
bool blockHolds(const std::vector<std::vector<bool>>& blocks, Cell cell)
{
    for (int row = cell.row - 1; row <= cell.row; ++row) {
        for (int column = cell.column - 1; column <= cell.column; ++column) {
            if (row >= 0 && column >= 0 && blocks[row][column]) {
                return true;
            }
        }
    }
    return false;
}

TEST(RoomFile, KeepsTheBlockFormatTheReaderCounts)
{
    std::ifstream in(LayoutPath, std::ios::binary);
    ASSERT_TRUE(in) << LayoutPath;
    std::vector<std::string> lines;
    // The file is opened in binary, which keeps a carriage return in the line for the check below;
    // a newline at the end of the file adds no empty line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.size() % RoomBlockLines, 0u) << "every block is 27 grid lines and one '#' line";
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // With 28 lines to a block, index 27 is the separator and 28 is the first row of the next
        // room.
        const bool separator = i % RoomBlockLines == RoomRows;
        EXPECT_LE(line.size(), 106u) << "line " << i + 1;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << i + 1;
        // Compares two truths, so a '#' is demanded on the separator and forbidden at the start of
        // a grid line.
        EXPECT_EQ(!line.empty() && line[0] == '#', separator) << "line " << i + 1;
        if (!separator) {
            EXPECT_LE(line.size(), static_cast<size_t>(RoomColumns)) << "line " << i + 1;
            EXPECT_EQ(line.find_first_not_of(std::string(TileAlphabet) + ". "), std::string::npos)
                << "line " << i + 1 << ": " << line;
        }
    }
    EXPECT_EQ(readAllRooms().size(), lines.size() / RoomBlockLines);
}

TEST(RoomFile, HoldsSixteenDistinctRoomsUsingEveryTile)
{
    const std::vector<RoomLayout> rooms = readAllRooms();
    EXPECT_GE(rooms.size(), 16u);
    std::set<std::string> distinct;
    std::set<char> used;
    for (const RoomLayout& room : rooms) {
        std::string grid;
        for (int row = 0; row < RoomRows; ++row) {
            for (int column = 0; column < RoomColumns; ++column) {
                const char tile = roomTile(room, row, column);
                // Empty cells are written out as dots to keep positions: without them W.E and WE.
                // would both read WE, and two different rooms would count as one.
                grid += tile != 0 ? tile : '.';
                if (tile != 0) {
                    used.insert(tile);
                }
            }
        }
        distinct.insert(grid);
    }
    EXPECT_EQ(distinct.size(), rooms.size());
    // A std::set hands out its letters in order, so one comparison finds both a tile no room uses
    // and a letter that is not expected.
    EXPECT_EQ(std::string(used.begin(), used.end()), "CDEHKOPSW");
}

// Before the rules matter, a new player meets them alone: a single plain enemy in an open room,
// and gum and holes with nothing else in the way.
TEST(RoomFile, HoldsRoomsThatTeachTheRules)
{
    bool plainEnemyAlone = false;
    bool gumAndHoles = false;
    for (const RoomLayout& room : readAllRooms()) {
        std::string tiles;
        for (int row = 0; row < RoomRows; ++row) {
            for (int column = 0; column < RoomColumns; ++column) {
                const char tile = roomTile(room, row, column);
                if (tile != 0 && tile != 'O' && tiles.find(tile) == std::string::npos) {
                    tiles += tile;
                }
            }
        }
        // Sorted kinds compare as a set, so a room must hold exactly these: "E" rules out every
        // tile but the plain enemy and the start.
        std::sort(tiles.begin(), tiles.end());
        int enemies = 0;
        for (int row = 0; row < RoomRows; ++row) {
            for (int column = 0; column < RoomColumns; ++column) {
                enemies += isEnemy(roomTile(room, row, column)) ? 1 : 0;
            }
        }
        plainEnemyAlone = plainEnemyAlone || (tiles == "E" && enemies == 1);
        gumAndHoles = gumAndHoles || tiles == "EHS";
    }
    EXPECT_TRUE(plainEnemyAlone) << "no room with one plain enemy and nothing else";
    EXPECT_TRUE(gumAndHoles) << "no room with only plain enemies, gum and holes";
}

TEST(RoomFile, EveryRoomStartsOnceAndCanBeCleared)
{
    const std::vector<RoomLayout> rooms = readAllRooms();
    ASSERT_FALSE(rooms.empty());
    for (size_t index = 0; index < rooms.size(); ++index) {
        const RoomLayout& room = rooms[index];
        std::vector<Cell> starts;
        std::vector<Cell> enemies;
        for (int row = 0; row < RoomRows; ++row) {
            for (int column = 0; column < RoomColumns; ++column) {
                const char tile = roomTile(room, row, column);
                if (tile == 'O') {
                    starts.push_back({row, column});
                } else if (isEnemy(tile)) {
                    enemies.push_back({row, column});
                }
            }
        }
        // Fatal, because starts[0] is read next and the distances below depend on a single start.
        ASSERT_EQ(starts.size(), 1u) << "room " << index + 1;
        const Cell start = starts[0];
        // The stairs, 50 x 50, appear at the start once the room is cleared: on screen.
        EXPECT_LE(std::fabs(cellCentreX(start.column)) + 25.0f, 400.0f) << "room " << index + 1;
        EXPECT_LE(std::fabs(cellCentreY(start.row)) + 25.0f, 300.0f) << "room " << index + 1;
        // Where the level keeps Alex (a whole size inside the screen's sides and bottom and the
        // grid's top): the start, and so the stairs, are never moved by it.
        EXPECT_LE(std::fabs(cellCentreX(start.column)), 400.0f - TileWidth) << "room " << index + 1;
        EXPECT_LE(cellCentreY(start.row), GridTop - TileHeight) << "room " << index + 1;
        // Together with the line above this bounds the start between one tile height over the
        // bottom edge at -300 and one under GridTop.
        EXPECT_GE(cellCentreY(start.row), TileHeight - 300.0f) << "room " << index + 1;
        const auto cells = reachable(room, start, false);
        const auto blocks = reachable(room, start, true);
        int scoring = 0;
        for (const Cell& enemy : enemies) {
            const char tile = roomTile(room, enemy.row, enemy.column);
            const float dx = cellCentreX(enemy.column) - cellCentreX(start.column);
            const float dy = cellCentreY(enemy.row) - cellCentreY(start.row);
            // Strictly more than 100 between the centres: dx 60 and dy 80 make exactly 100 and
            // fail. The cowboy is held to this too, since he is skipped further down.
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), 100.0f)
                << "room " << index + 1 << ": " << tile << " at row " << enemy.row << ", column "
                << enemy.column << " starts next to the player";
            if (tile == 'C') {
                continue;  // the cowboy cannot be killed and does not count towards clearing
            }
            ++scoring;
            // Whatever passes the block check passes this one too; testing both tells a room that
            // is closed off from one whose gap is too narrow.
            EXPECT_TRUE(cells[enemy.row][enemy.column])
                << "room " << index + 1 << ": " << tile << " at row " << enemy.row << ", column "
                << enemy.column << " is walled off";
            EXPECT_TRUE(blockHolds(blocks, enemy))
                << "room " << index + 1 << ": " << tile << " at row " << enemy.row << ", column "
                << enemy.column << " is only reachable through a gap narrower than the player";
        }
        // A room whose enemies are all cowboys would have none to count.
        EXPECT_GT(scoring, 0) << "room " << index + 1 << " has nothing to clear";
    }
}

}  // namespace
