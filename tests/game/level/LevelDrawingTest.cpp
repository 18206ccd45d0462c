#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "LevelRun.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "gameplay/RoomLayout.h"
#include "level/Level.h"
#include "level/StillLayer.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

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

// The floor, walls and holes drawn once into the still layer give the densest room's frame the
// same pixels as drawing them every frame, batched or one draw each, at sizes of every shape (an
// odd one among them) and after each resize, back to the first size too.
TEST(LevelDrawing, TheStillLayerDrawsTheSamePixelsAsItsPartsAtEverySize)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({densestRoom()});
    ASSERT_TRUE(rooms.ok());
    const Resolution sizes[] = {{800, 600}, {1001, 677}, {1600, 900}, {1024, 1024}, {800, 600}};
    int frame = 10;
    for (Resolution size : sizes) {
        run.at(frame).check([size] { SetClientSize(size.width, size.height); });
        run.at(frame + 2).check([size] {
            ASSERT_EQ(levelState.mode, Playing);
            Transform square;
            const Texture* still = stillLayerCopy(levelState.hud.floor, &square);
            ASSERT_NE(still, nullptr);
            EXPECT_EQ(still->width, size.width);
            EXPECT_EQ(still->height, size.height);
            EXPECT_EQ(
                pixelsDifferingWhenDrawnAgain([] { showStillLayer(false); }, [] { showStillLayer(true); }),
                0u)
                << size.width << " x " << size.height;
        });
        // A frame of its own, as a second draw in one frame may step an animation.
        run.at(frame + 3).check([size] {
            EXPECT_EQ(pixelsDifferingWhenDrawnAgain(
                          [] {
                              showStillLayer(false);
                              SetQuadBatching(false);
                          },
                          [] {
                              showStillLayer(true);
                              SetQuadBatching(true);
                          }),
                      0u)
                << size.width << " x " << size.height << ", one draw each";
        });
        frame += 4;
    }
    run.runFrames(frame);
}

}  // namespace
