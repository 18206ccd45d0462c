/*
 * Turns character grids into a temporary layout file that stays set as the level's layout while a
 * RoomFile lives, with helpers for cell positions and object counts.
 */
#include "LevelRun.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "gameplay/RoomLayout.h"
#include "level/Level.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

TestRoom::TestRoom() : rows(RoomRows, std::string(RoomColumns, '.')) {}

TestRoom& TestRoom::put(int row, int column, char tile)
{
    // Throws std::out_of_range for a cell outside the grid.
    rows.at(row).at(column) = tile;
    return *this;
}

Vec2 cellCentre(int row, int column)
{
    return Vec2(cellCentreX(column), cellCentreY(row));
}

RoomFile::RoomFile(const std::vector<TestRoom>& rooms)
{
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/beatmire-rooms-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    folder = pattern;
    path = folder + "/rooms.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return;
    int index = 0;
    for (const TestRoom& room : rooms) {
        for (const std::string& row : room.rows)
            std::fprintf(file, "%s\n", row.c_str());
        std::fprintf(file, "# %d\n", ++index);
    }
    // Buffered rows may reach the disk only on closing, so a failed write can first show here.
    written = std::fclose(file) == 0;
    levelState.layoutPath = path.c_str();
}

RoomFile::~RoomFile()
{
    levelState.layoutPath = LevelLayoutFile;
    if (!path.empty())
        std::remove(path.c_str());
    // rmdir removes only an empty folder, so the file goes first.
    if (!folder.empty())
        rmdir(folder.c_str());
}

int countObjectsNamed(const char* name)
{
    std::vector<GameObject*> found;
    findObjectsByName(name, found);
    return static_cast<int>(found.size());
}
