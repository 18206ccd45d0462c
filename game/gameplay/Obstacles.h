#pragma once
// The passive objects of a room: obstacles (everything they do is a rule of the
// interaction pass, keyed on their kind), the pickups a dying enemy leaves and
// the stairs out of the room.

#include "objects/GameObject.h"

#include <cstdint>

constexpr float ObstacleLayer = 8.0f;

struct obstacles : GameObject {
    obstacles() { layer = ObstacleLayer; }
};

struct wall : obstacles {
    wall() { kind = KindWall; }
};

struct spikes : obstacles {
    spikes() { kind = KindSpikes; }
};

struct slow_obstacle : obstacles {
    slow_obstacle() { kind = KindSlow; }
};

struct holes : wall {
    holes() { kind = KindHole; }
};

enum : int32_t { PickupLife = 0, PickupCharge = 1 };

struct pickup : GameObject {
    int32_t pickupKind = PickupLife;

    pickup();
    virtual void collect();
};

// The stairs: hidden and inactive until the room is cleared.
struct end : GameObject {
    // Set when the stairs appear: stairs that appear under the player (a room with nothing to
    // defeat, or the last kill made from the start point) lead on only once the player has
    // stepped off them and onto them again, or such a room would give way to the next one at once.
    bool waitsForPlayerToLeave = false;

    end();
    void update() override;
};
