#pragma once
// The room layout file: blocks of 27 grid lines of tile characters, each block closed by one line
// whose first character is '#'. This module reads the file exactly as the game does, piece by
// piece with bounded reads, and picks which room comes next; building objects from a layout is
// the room builder's job.

#include <cstddef>
#include <vector>

constexpr int RoomRows = 27;
constexpr int RoomColumns = 35;    // only the first 35 characters of a row are tiles
constexpr int RoomRowChars = 108;  // one row: a line of the file, NUL-terminated
constexpr int RoomBlockLines = RoomRows + 1;
constexpr int RoomPieceChars = RoomRowChars - 1;  // a read takes at most 107 characters

// Enemy, wall, hole, slowing gum, spikes, the player's start, cowboy, punk, hip-hop.
constexpr char TileAlphabet[] = "EWHSDOCPK";

// The grid covers x from -400 to 400 and y from -300 to 250 in world units; the strip above it
// belongs to the heads-up display.
constexpr float GridTop = 250.0f;
constexpr float TileWidth = 800.0f / 35.0f;
constexpr float TileHeight = 550.0f / 27.0f;

struct RoomLayout {
    char rows[RoomRows][RoomRowChars];
};

// Rooms already played, oldest first, for the whole program run.
extern std::vector<int> roomHistory;

// World position of a cell's centre; row 0 is the top row, column 0 the leftmost.
float cellCentreX(int column);
float cellCentreY(int row);

// The tile character at a cell, or 0 when the cell is empty: outside the grid, beyond the 35th
// column, or holding anything that is not one of TileAlphabet.
char roomTile(const RoomLayout& layout, int row, int column);

// A larger layout file is refused as unreadable: the game's own file of 16 rooms holds about
// 16 KB, and at its width of line this bound holds a thousand rooms.
constexpr size_t RoomLayoutFileMaxBytes = 1024 * 1024;

// The layout file's text, read from the front as the game reads the file. `ended` is set once a
// read has met the end of the text, as the C library's end-of-file flag is.
struct RoomText {
    RoomText(const char* text, size_t size) : next(text), end(text + size) {}
    const char* next;
    const char* end;
    bool ended = false;
};

// Reading a room, step by step: readPickedRoom reads the file, counts its rooms (countRooms),
// picks one not played yet (pickUnplayedRoom) and reads that room's block of lines
// (readRoomBlock), one bounded line at a time (readLayoutLine). The room builder's readRoomLayout
// seeds the random numbers, calls readPickedRoom and builds what it read.

// The next piece of the text: one line with its line end, or the first 107 characters of a longer
// line. A CR LF pair reads as one LF, as in text mode. False at the end of the text.
bool readLayoutLine(RoomText& text, char (&piece)[RoomRowChars]);

// The number of pieces of the text whose first character is '#'.
int countRooms(const char* text, size_t size);

// Zeroes the layout and reads room `index` (0-based) of the text into it: skips 28 pieces per
// earlier room, then copies up to 27 rows. Rows the text does not supply stay empty.
void readRoomBlock(const char* text, size_t size, int index, RoomLayout* layout);

// Picks the next room among roomCount with the engine's Random, avoiding every room in
// roomHistory, and appends the choice. Once every room has been played the history shrinks to
// the last one, so no room comes twice in a row. roomCount must be at least 1.
int pickUnplayedRoom(int roomCount);

// Reads a room picked by pickUnplayedRoom from the layout file (a path as the game writes it,
// ".\\data\\newlayout.txt") into the layout. False, with nothing picked and the layout zeroed,
// when the file cannot be read (it is missing, not a regular file, or larger than
// RoomLayoutFileMaxBytes), is empty or holds no '#' line; one line on standard error then names
// the file and says why.
bool readPickedRoom(const char* path, RoomLayout* layout);
