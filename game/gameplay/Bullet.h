#pragma once
// A musical note in flight: fired by an enemy, possibly sent back by the
// shield.

#include "objects/GameObject.h"

#include <cstdint>

struct bullet : GameObject {
    bool reflected = false;  // sent back by the shield; the shockwave spares it
    bool stuns;              // stuns the player instead of taking a life
    float speed;             // world units per frame
    bool held;               // carried by the shield: it does not move by itself
    int32_t damage;
    Vec2 direction;

    bullet(bool stunsValue, float speedValue, uint8_t extraDamage, bool heldValue);
    void update() override;
    void hitPlayer();
    // A held shot leaving play lets go of the shield.
    void onRemoved() override;
};

// Beyond the arena, everything a shot can touch lies within this margin: the player is kept
// inside it and its catch zone reaches past its sprite, and the shockwave puts enemies up to 160
// units from the player for the rest of the frame.
constexpr float ShotReachMargin = 200.0f;

// A shot flies straight on, so once it lies outside both the arena grown by ShotReachMargin and
// the world the window shows, it can never be seen or touch anything again.
bool outOfReach(const Transform& shot);
