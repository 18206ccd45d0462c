#pragma once
// Rooms played through the engine harness: real frames of the main loop with scripted input and
// calendar time, a real graphics device and the real AudioManager. The only state registered is
// a playing room under the level's id, set up as the level sets a room up:
//   load: the gameplay images, the effect sounds, a new run's counters;
//   init: the player, the room (read from the game's layout file unless the run builds its own),
//         the stairs, the hit overlay and the shield, then the list sorted by layer;
//   update: the player kept on screen, the stairs shown once the room is cleared, the frame's
//           command handed to the player, the update and interaction passes; N pressed leaves for
//           the next room, and a lost or won run starts over, so that a scripted run goes on
//           through many rooms;
//   draw: the camera fitted and, unless the run says otherwise, the list drawn.

#include "EngineHarness.h"

#include <cstdint>
#include <functional>
#include <vector>

struct PlayHash {
    int frame;
    uint64_t hash;
};

class PlayRun {
public:
    // build: adds the room's objects once the player exists; null reads the game's layout file.
    explicit PlayRun(std::function<void()> build = nullptr, bool drawList = true);
    ~PlayRun();
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;

    bool started() const { return engine.started(); }
    ScriptFrame at(int frame) { return engine.at(frame); }
    int runFrames(int frames) { return engine.runFrames(frames); }
    // The cursor onto a world point (the camera fitted to 800 x 600 maps one to one).
    ScriptFrame pointAt(int frame, float worldX, float worldY);
    // From now on, a hash of the gameplay state after the passes of every frame that is a
    // multiple of `every`.
    void hashEvery(int every);
    const std::vector<PlayHash>& hashes() const;

    EngineRun engine;
};

// Positions, rotations, sizes, kinds and flags of every listed object in list order, the object
// count, the run counters and the player's timers.
uint64_t gameplayStateHash();
