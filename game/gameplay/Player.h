#pragma once
// Alex: walks, faces the mouse or the right stick and defends with the shield as the frame's
// command says, is hurt by notes and spikes, slowed by gum and stunned by the cowboy's rests.

#include "input/Controls.h"
#include "objects/GameObject.h"

#include <cstdint>

struct shield;

struct player : GameObject {
    shield* shieldObject = nullptr;
    GameObject* hitFeedbackBox = nullptr;  // the red overlay shown during a hit flash
    float moveSpeed = 5.0f;                // world units per frame along each held axis
    float graceTimer = 0.0f;               // seconds of protection left after a hit
    float flashTimer = 0.0f;               // hit-flash time left, counted down at twice real time
    bool slowed = false;                   // set by gum in the interaction pass, cleared by update
    // Whether the shield is raised, as the player keeps it for its speed and its stun: the shield's
    // toggle writes it together with the piece's visibility (shield::isRaised, the shield's own
    // answer), so in play the two never differ. A player without a shield keeps it alone.
    bool shieldRaised = true;
    bool invulnerable = false;  // the debug toggle: no damage at all
    int32_t stunFrames = 0;
    bool stunned = false;
    bool shieldBeforeStun = false;
    // This frame's, handed over before the update pass; none at all until the first.
    PlayerCommand command;

    player();
    void update() override;
    virtual void takeDamage(int32_t amount);
    void stun(float seconds);
};
