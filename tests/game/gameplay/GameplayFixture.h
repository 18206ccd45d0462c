#pragma once
// Gameplay rules on real objects in the real ObjectList, frame by frame, without a window: every
// gameplay module starts from its program-start state, the frame clock runs at 60 frames per
// second, the camera shows exactly the 800 x 600 world, and the working directory is a folder
// with an empty data folder, which the game's paths then resolve against: no image is loaded
// (there is no graphics device to load it into) and a test can write the layout file the room
// reader looks for.

#include <gtest/gtest.h>

#include <string>

#include "KEMath.h"

struct GameObject;
struct bullet;
struct player;
struct shield;

// Every gameplay module's own state back to program start, and the ObjectList emptied.
void resetGameplayState();

class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The player as a room sets it up: at (x, y), one cell in size, facing +x, shield lowered
    // until addShield.
    player* addPlayer(float x, float y);
    // The shield, raised, as the level adds it to the player.
    shield* addShield();
    // A note in flight from (x, y) along direction, as an enemy fires it.
    bullet* addShot(float x, float y, Vec2 direction, bool stuns = false, float speed = 5.0f);
    // Writes data/newlayout.txt in the working folder.
    void writeLayout(const std::string& text);

    // One playing frame: the update pass, then the interaction pass.
    void stepFrame();

    std::string savedDirectory;
    // Set once the test works in its scratch folder: only that folder is cleaned up after it.
    std::string scratchFolder;
};

// The room's player size.
constexpr float CellWidth = 800.0f / 35.0f;
constexpr float CellHeight = 550.0f / 27.0f;
