#pragma once
// Rooms written for a test, in the layout file's format, and what the level tests look at.

#include <string>
#include <vector>

#include "KEMath.h"

// One room: 27 rows of 35 empty cells, with the tiles put into it.
struct TestRoom {
    std::vector<std::string> rows;

    TestRoom();
    TestRoom& put(int row, int column, char tile);
};

inline bool samePoint(Vec2 a, Vec2 b)
{
    return a.x == b.x && a.y == b.y;
}

// The world centre of a cell.
Vec2 cellCentre(int row, int column);

// Writes the rooms into a layout file of a fresh temporary folder and points the level at it
// (after the ScreenRun, which points it back at the game's own file); removes the file at the end.
class RoomFile {
public:
    explicit RoomFile(const std::vector<TestRoom>& rooms);
    ~RoomFile();
    RoomFile(const RoomFile&) = delete;
    RoomFile& operator=(const RoomFile&) = delete;

    bool ok() const { return written; }

private:
    std::string folder;
    std::string path;
    bool written = false;
};

// Objects of the list with this name, alive or not.
int countObjectsNamed(const char* name);
