#include "gameplay/RoomLayout.h"

#include "KERandom.h"
#include "KESystem.h"

#include <algorithm>
#include <cstring>

std::vector<int> roomHistory;

float cellCentreX(int column)
{
    return static_cast<float>(column) * TileWidth + TileWidth * 0.5f - 400.0f;
}

float cellCentreY(int row)
{
    return 250.0f - static_cast<float>(row) * TileHeight - TileHeight * 0.5f;
}

char roomTile(const RoomLayout& layout, int row, int column)
{
    if (row < 0 || row >= RoomRows || column < 0 || column >= RoomColumns)
        return 0;
    const char c = layout.rows[row][column];
    // strchr would also find the terminating NUL of the alphabet.
    if (c == '\0' || std::strchr(tileAlphabet, c) == nullptr)
        return 0;
    return c;
}

bool readRoomPiece(std::FILE* file, char (&piece)[RoomRowChars])
{
    int length = 0;
    while (length < RoomPieceChars) {
        int c = std::getc(file);
        if (c == EOF)
            break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        piece[length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    piece[length] = '\0';
    return length > 0;
}

int countRooms(std::FILE* file)
{
    char piece[RoomRowChars];
    int rooms = 0;
    while (readRoomPiece(file, piece)) {
        if (piece[0] == '#')
            ++rooms;
    }
    return rooms;
}

void readRoom(std::FILE* file, int index, RoomLayout* layout)
{
    std::memset(layout, 0, sizeof(*layout));
    std::rewind(file);
    char piece[RoomRowChars];
    for (long skipped = 0; skipped < static_cast<long>(index) * RoomBlockLines; ++skipped) {
        if (std::feof(file))
            break;
        readRoomPiece(file, piece);
    }
    if (std::feof(file))
        return;
    for (int row = 0; row < RoomRows; ++row) {
        if (!readRoomPiece(file, piece))
            break;
        // A NUL inside a line ends the row there, as a C string copy would.
        std::memcpy(layout->rows[row], piece, strnlen(piece, RoomPieceChars));
        if (std::feof(file))
            break;
    }
}

int chooseRoom(int roomCount)
{
    if (static_cast<int>(roomHistory.size()) >= roomCount)
        roomHistory.erase(roomHistory.begin(), roomHistory.end() - 1);
    // The first draw is made even with one room, which takes it at once: the room's own random
    // numbers come after it.
    int room = Random() % roomCount;
    while (roomCount > 1 && std::find(roomHistory.begin(), roomHistory.end(), room) != roomHistory.end())
        room = Random() % roomCount;
    roomHistory.push_back(room);
    return room;
}

bool loadRoomLayout(const char* path, RoomLayout* layout)
{
    std::memset(layout, 0, sizeof(*layout));
    char nativePath[4096];
    if (path == nullptr || !DataFileNativePath(path, nativePath, sizeof nativePath))
        return false;
    std::FILE* file = std::fopen(nativePath, "rb");
    if (file == nullptr)
        return false;
    const int rooms = countRooms(file);
    if (rooms == 0) {
        std::fclose(file);
        return false;
    }
    readRoom(file, chooseRoom(rooms), layout);
    std::fclose(file);
    return true;
}
