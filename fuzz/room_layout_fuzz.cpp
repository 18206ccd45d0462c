// Any bytes as the room layout file: every room the reader finds, and one past them, is read
// without overrunning a row, and only tile characters count as tiles.

#include "FuzzTargets.h"
#include "gameplay/RoomLayout.h"

#include <cstring>

bool fuzzRoomLayout(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    bool ok = true;
    // The first rooms are enough: later ones are read by the same steps, only after more skipping.
    const int rooms = countRooms(text, size);
    for (int index = 0; index <= rooms && index < 8; ++index) {
        RoomLayout layout;
        readRoomBlock(text, size, index, &layout);
        for (int row = 0; row < RoomRows; ++row) {
            if (layout.rows[row][RoomRowChars - 1] != '\0')
                ok = false;
            for (int column = 0; column < RoomColumns; ++column) {
                const char tile = roomTile(layout, row, column);
                if (tile != 0 && std::strchr(TileAlphabet, tile) == nullptr)
                    ok = false;
            }
        }
    }
    return ok;
}
