#pragma once
// The game's class tree. Obstacles have no behaviour of their own: everything they do is a rule
// of the interaction pass keyed on their kind. The classes with behaviour are declared here with
// their operations and defined by the gameplay code that gives them their fields.

#include "objects/GameObject.h"

struct player : GameObject {
    void update() override;
    virtual void takeDamage(int32_t amount);
};

struct shield : GameObject {
    void update() override;
};

struct bullet : GameObject {
    void update() override;
};

struct Enemy : GameObject {
    void update() override;
    virtual void shoot();
    virtual void die();
    virtual void takeDamage(int32_t amount);
};

struct orbitEnemy : Enemy {
    void update() override;
};

struct PunkEnemy : Enemy {
    void update() override;
};

struct StaticEnemy : Enemy {
    void update() override;
    void shoot() override;
    // Never loses health.
    void takeDamage(int32_t) override {}
};

struct pickup : GameObject {
    virtual void collect();
};

// The stairs out of the room.
struct end : GameObject {
    void update() override;
};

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
