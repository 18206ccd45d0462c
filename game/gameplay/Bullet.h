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
};
