#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameStates.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "LevelRun.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "gameplay/RoomLayout.h"
#include "level/Level.h"

namespace {

// The room of the game's own layout file with the most tiles.
TestRoom densestRoom()
{
    TestRoom densest;
    std::string path = std::string(BEATMIRE_SOURCE_DIR) + "/data/newlayout.txt";
    std::vector<uint8_t> bytes;
    if (!PlatformReadFile(path.c_str(), RoomLayoutFileMaxBytes, &bytes)) {
        return densest;
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    int rooms = countRooms(text, bytes.size());
    int most = -1;
    for (int index = 0; index < rooms; ++index) {
        RoomLayout layout;
        readRoomBlock(text, bytes.size(), index, &layout);
        TestRoom room;
        int tiles = 0;
        for (int row = 0; row < RoomRows; ++row) {
            for (int column = 0; column < RoomColumns; ++column) {
                char tile = roomTile(layout, row, column);
                if (tile != 0) {
                    room.put(row, column, tile);
                    ++tiles;
                }
            }
        }
        if (tiles > most) {
            most = tiles;
            densest = room;
        }
    }
    return densest;
}

// The densest room while it plays (its enemies firing) and under the pause menu, each frame drawn
// again with one draw call per object: the same pixels.
TEST(LevelDrawing, TheDensestRoomDrawsTheSamePixelsBatchedAsOneDrawEach)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({densestRoom()});
    ASSERT_TRUE(rooms.ok());
    struct Shown {
        int frame;
        LevelMode mode;
    };
    for (Shown shown : {Shown{40, Playing}, Shown{90, Paused}}) {
        run.at(shown.frame).check([shown] {
            ASSERT_EQ(currentState, StateLevel);
            ASSERT_EQ(levelState.mode, shown.mode);
            EXPECT_EQ(pixelsDifferingWhenDrawnOneByOne(), 0u) << "mode " << levelState.mode;
        });
    }
    run.at(88).tap(KeyEscape);
    run.runFrames(91);
}

}  // namespace
