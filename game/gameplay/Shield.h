#pragma once
// The shield: an undrawn object that follows the player and holds the logic,
// and its visible piece "shield_children". Raised, it sends enemy notes back;
// with the left button held it carries up to four; at full charge Space
// releases the shockwave ring.

#include "objects/GameObject.h"

#include <cstdint>

struct bullet;

constexpr int32_t MaxHeldShots = 4;

struct shield : GameObject {
    bool catching = false;  // the left button, set every frame by the player
    bool waveActive = false;
    float waveTimer = 0.0f;
    Transform wave;  // position: the ring's centre; scale.x: its radius
    GameObject* shieldPiece = nullptr;
    Transform pieceOffset;   // the piece relative to the shield
    Transform shieldOffset;  // the shield relative to the player
    float catchRadius = 0.0f;
    int32_t heldCount = 0;
    bullet* heldShots[MaxHeldShots] = {};
    Transform heldOffsets[MaxHeldShots];
    float pieceWidth = 0.0f;
    float pieceGap = 0.0f;

    shield();
    void setupShield();
    void update() override;
    void toggleShield();
    bool canCatch(bullet* shot);
    void tryCatch(bullet* shot);
    void releaseHeld();
    // The shockwave the player asked for: released when the shield is raised and charged and none
    // runs.
    void startWave();
    void reflectShot(bullet* shot);

    // The piece shows: what raised means. The player's shieldRaised is kept equal to it.
    bool isRaised() const;
    // Lets go of every held shot that has left play. Run by a held shot's removal, before the list
    // can destroy it, and before the slots are used, for shots whose alive flag was cleared.
    void dropDeadShots();

private:
    // The shield takes Alex's place and facing, and the piece stands ahead of it.
    void followPlayer();
    void runWave();
};
