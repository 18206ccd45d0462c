#pragma once
// Everything the game shows is a GameObject: a named, textured quad with a Transform, a few
// state flags, a draw layer and an optional sprite animation. Gameplay classes derive from it
// and override update; every class shares the one draw.

#include "KEMath.h"
#include "KEStateManager.h"

#include <cstdint>
#include <string>

struct Mesh;
struct Texture;
struct AnimationData;

// Interaction categories; any other value takes part in no interaction. The numbers, gaps and
// all, go into the gameplay hash of the recorded runs (tests/game/gameplay/data/), so they keep
// their values.
enum : int32_t {
    KindNone = -1,
    KindPlayer = 0,
    KindEnemy = 1,
    KindWall = 5,
    KindHole = 6,
    KindShield = 7,
    KindSpikes = 8,
    KindSlow = 9,
    KindPickup = 20,
    KindPlayerShot = 25,
    KindEnemyShot = 26,
};

struct GameObject {
    int32_t id = -1;  // given by the ObjectList when the object is added
    std::string name;
    int32_t kind = KindNone;
    bool active = false;
    bool alive = false;
    bool visible = false;
    Transform transform;
    Mesh* mesh = nullptr;
    Texture* texture = nullptr;
    bool modColorEnabled = false;
    uint32_t modColor = 0xFFFFFFFF;
    AnimationData* animation = nullptr;  // shared, owned by the animation cache
    uint32_t animFrame = 0;
    float animTimer = 0.0f;
    float animSpeed = 1.0f;
    bool animLoop = true;
    bool animPlaying = false;
    bool animFinished = false;
    float layer = 0.0f;
    // Drawn by another object (the room's still layer) rather than by the list's walk.
    bool drawnElsewhere = false;

    GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Mesh, texture and animation are shared and owned elsewhere: nothing of them is released.
    virtual ~GameObject() = default;
    virtual void onRemoved() {}
    virtual void update() {}
    // Advances the animation, then draws the mesh with the camera matrix (or none) times the
    // object's own transform.
    virtual void draw(const Mat3* camera);
};

// A menu button: the screen that owns it switches to targetState when it is clicked.
struct buttons : GameObject {
    GameStateId targetState = 0;
};

// Set up by the program entry for the whole run.
extern Mesh* unitSquareMesh;
extern Texture* cursorTexture;
