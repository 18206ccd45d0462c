/*
 * Turns the text of a layout file into the character grid of one room, and maps grid cells to
 * world positions and tile characters. Reading works on bytes already in memory: a RoomText cursor
 * passes through the line reader, which both the room count and the block read use, so the two
 * split the text identically. The choice of room depends on roomHistory, which lasts from call to
 * call and grows only after a file with at least one room was read.
 */
#include "gameplay/RoomLayout.h"

#include "KERandom.h"
#include "KEServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

std::vector<int> roomHistory;

float cellCentreX(int column)
{
    // Column 0 gives about -388.6 and column 34 about 388.6, half a tile inside either edge.
    return static_cast<float>(column) * TileWidth + TileWidth * 0.5f - 400.0f;
}

float cellCentreY(int row)
{
    return GridTop - static_cast<float>(row) * TileHeight - TileHeight * 0.5f;
}

char roomTile(const RoomLayout& layout, int row, int column)
{
    if (row < 0 || row >= RoomRows || column < 0 || column >= RoomColumns) {
        return 0;
    }
    const char c = layout.rows[row][column];
    // strchr would also find the terminating NUL of the alphabet.
    if (c == '\0' || std::strchr(TileAlphabet, c) == nullptr) {
        return 0;
    }
    return c;
}

namespace {

// The next character, or EOF at the end of the text.
int nextChar(RoomText& text)
{
    if (text.next == text.end) {
        text.ended = true;
        return EOF;
    }
    // Without the cast, a byte of 0xFF could come out as -1 and pass for EOF.
    return static_cast<unsigned char>(*text.next++);
}

}  // namespace

bool readLayoutLine(RoomText& text, char (&piece)[RoomRowChars])
{
    int length = 0;
    // Stopping at 107 leaves room for the NUL. A line of exactly 107 characters leaves its line
    // end behind as a piece of its own.
    while (length < RoomPieceChars) {
        int c = nextChar(text);
        if (c == EOF) {
            break;
        }
        if (c == '\r') {
            const int next = nextChar(text);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                // A lone CR stays in the piece, and the character read after it goes back to be
                // read next.
                --text.next;
            }
        }
        piece[length++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    piece[length] = '\0';
    return length > 0;
}

int countRooms(const char* text, size_t size)
{
    RoomText reader(text, size);
    char piece[RoomRowChars];
    int rooms = 0;
    while (readLayoutLine(reader, piece)) {
        if (piece[0] == '#') {
            ++rooms;
        }
    }
    return rooms;
}

void readRoomBlock(const char* text, size_t size, int index, RoomLayout* layout)
{
    std::memset(layout, 0, sizeof(*layout));
    RoomText reader(text, size);
    char piece[RoomRowChars];
    // Room 2 starts after 56 pieces, so the index fits the '#' count only while each block has
    // exactly 28.
    for (long skipped = 0; skipped < static_cast<long>(index) * RoomBlockLines; ++skipped) {
        if (reader.ended) {
            break;
        }
        readLayoutLine(reader, piece);
    }
    if (reader.ended) {
        return;
    }
    for (int row = 0; row < RoomRows; ++row) {
        if (!readLayoutLine(reader, piece)) {
            break;
        }
        // A NUL inside a line ends the row there, as a C string copy would.
        std::memcpy(layout->rows[row], piece, strnlen(piece, RoomPieceChars));
        // Checked after the copy, because a last line without a line end sets the flag and still
        // supplies a row.
        if (reader.ended) {
            break;
        }
    }
}

int pickUnplayedRoom(int roomCount)
{
    // With 16 rooms played, 15 become free again, so the redraw loop below has something to find.
    if (static_cast<int>(roomHistory.size()) >= roomCount) {
        roomHistory.erase(roomHistory.begin(), roomHistory.end() - 1);
    }
    // The first draw is made even with one room, which takes it at once: the room's own random
    // numbers come after it.
    int room = Random() % roomCount;
    while (roomCount > 1 && std::find(roomHistory.begin(), roomHistory.end(), room) != roomHistory.end()) {
        room = Random() % roomCount;
    }
    roomHistory.push_back(room);
    return room;
}

bool readPickedRoom(const char* path, RoomLayout* layout)
{
    char nativePath[4096];
    if (path == nullptr || !DataFileNativePath(path, nativePath, sizeof nativePath)) {
        std::memset(layout, 0, sizeof(*layout));
        return false;
    }
    std::vector<uint8_t> bytes;
    int rooms = 0;
    const char* why = "it holds no room";
    if (!ReadDataFile(path, RoomLayoutFileMaxBytes, &bytes)) {
        why = SystemLastError();
    } else {
        rooms = countRooms(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    if (rooms == 0) {
        std::fprintf(stderr, "The room layout \"%s\" could not be read (%s); the room is empty.\n",
                     nativePath, why);
        std::memset(layout, 0, sizeof(*layout));
        return false;
    }
    readRoomBlock(reinterpret_cast<const char*>(bytes.data()), bytes.size(), pickUnplayedRoom(rooms), layout);
    return true;
}
