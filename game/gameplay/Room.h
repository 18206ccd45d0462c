#pragma once
// Picking, reading and building the room to play from the layout file.

#include "gameplay/RoomLayout.h"

#include <vector>

struct Enemy;

// The enemies the room builder created, in creation order; emptied by the level
// before a build.
extern std::vector<Enemy*> enemyList;

// Seeds the engine's Random with the calendar time, picks a room not played yet, reads it and
// builds it. Builds nothing when the file is missing, empty or holds no room.
// Expects playerObject.
void readRoomLayout(const char* path);
// Creates the objects of every tile, row by row from the top, left to right.
void buildRoom(const RoomLayout& layout);
