#pragma once
// The four enemies: the plain one keeps its distance, the hip-hop one circles
// Alex, the punk walks straight at Alex, the cowboy stands still, cannot be
// killed and fires stunning rests.

#include "objects/GameObject.h"

#include <cstdint>

struct Enemy : GameObject {
    int32_t health = 0;
    float speed = 0.0f;
    float approachDistance = 0.0f;
    float retreatDistance = 0.0f;
    float shotTimer = 0.0f;
    float shotInterval = 0.0f;
    bool slowed = false;
    int32_t pointValue = 0;
    float baseSpeed = 0.0f;
    bool orbitReversed = false;
    // The cowboy: whoever bumps into it is pushed off it by the whole overlap, and it pushes no
    // other enemy.
    bool standsFirm = false;

    Enemy(int32_t healthValue, float speedValue, float approach, float retreat, float interval);
    void update() override;
    virtual void shoot();
    virtual void die();
    virtual void takeDamage(int32_t amount);

protected:
    // Health, speed, the two distances and the shot interval, as the constructors take them.
    void setParameters(int32_t healthValue, float speedValue, float approach, float retreat, float interval);
    // Speed is the base speed, halved while slowed.
    void walkAtBaseSpeed();
    // The steps the updates share. leaveArenaCheck dies outside the arena and says so.
    bool leaveArenaCheck();
    // Turns to the player; the angle turned to.
    float facePlayer();
    // Walks closer when farther than approachDistance, away when nearer than retreatDistance.
    void keepDistance(float angle);
    // Fires and reloads with `reload` when the timer has run out, else runs it one step.
    void countDownShot(float reload);
    // Clears slowed, dies of lost health unless already dead, plays the animation.
    void endUpdate(bool died);
};

struct orbitEnemy : Enemy {
    float orbitRadius = 0.0f;

    orbitEnemy(int32_t healthValue, float speedValue, float approach, float retreat, float interval);
    void update() override;
};

struct PunkEnemy : Enemy {
    float shootRange = 0.0f;

    PunkEnemy(int32_t healthValue, float speedValue, float approach, float retreat, float interval);
    void update() override;
};

struct StaticEnemy : Enemy {
    float shootRange = 0.0f;
    GameObject* soundIcon = nullptr;
    float bobTimer = 0.0f;

    StaticEnemy(float range, float interval);
    void update() override;
    void shoot() override;
    // Never loses health.
    void takeDamage(int32_t) override {}
};

// a + Random() mod (b - a + 1).
int randomInt(int a, int b);
// Random() / 32767 * (b - a) + a, in single precision: a to b, both included.
float randomFloat(float a, float b);
// The 800 x 600 arena centred on the origin, edges inside.
bool arenaContains(const Vec2& point);
