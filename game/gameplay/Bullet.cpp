/*
 * Moves a shot by a fixed step per update, offers it to the player's shield first, and takes it
 * out of play once it hits the player or can no longer reach anything. While held is set, update
 * leaves the shot alone.
 */
#include "gameplay/Bullet.h"

#include "KEWindow.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/Camera.h"
#include "objects/ObjectList.h"

#include <cmath>

// extraDamage comes on top of a base of 1, so a shot given 0 still deals 1.
bullet::bullet(bool stunsValue, float speedValue, uint8_t extraDamage, bool heldValue)
    : stuns(stunsValue), speed(speedValue), held(heldValue), damage(static_cast<int32_t>(extraDamage) + 1)
{
    kind = KindEnemyShot;
    layer = 9.0f;
}

void bullet::update()
{
    // The shield places a held shot itself.
    if (held) {
        return;
    }
    if (runState.playerObject && runState.playerObject->shieldObject) {
        runState.playerObject->shieldObject->tryCatch(this);
    }
    // Caught or not, it makes this frame's move.
    transform.position += direction * speed;
    // held is tested again because tryCatch may just have taken the shot; a held one is not
    // removed for its distance.
    if (!held && outOfReach(transform)) {
        removeObject(this);
    }
}

void bullet::hitPlayer()
{
    if (runState.playerObject) {
        if (stuns) {
            runState.playerObject->stun(0.5f);
        } else {
            runState.playerObject->takeDamage(damage);
        }
    }
    removeObject(this);
}

void bullet::onRemoved()
{
    if (held && runState.playerObject && runState.playerObject->shieldObject) {
        runState.playerObject->shieldObject->dropDeadShots();
    }
    // Cleared last, since the test above needs to know whether the shield held the shot.
    held = false;
}

bool outOfReach(const Transform& shot)
{
    const Vec2& p = shot.position;
    const float arenaX = WorldWidth * 0.5f + ShotReachMargin;
    const float arenaY = WorldHeight * 0.5f + ShotReachMargin;
    if (std::fabs(p.x) <= arenaX && std::fabs(p.y) <= arenaY) {
        return false;
    }
    // The world the window shows around the origin, and the shot's own extent beyond its centre.
    const Vec2 corner =
        camera.screenToWorld(Vec2(windowState.clientWidth * 0.5f, windowState.clientHeight * 0.5f));
    // Half the diagonal covers the shot at any rotation: 7 by 20 gives about 10.6.
    const float extent = std::sqrt(shot.scale.x * shot.scale.x + shot.scale.y * shot.scale.y) * 0.5f;
    return std::fabs(p.x) > std::fabs(corner.x) + extent || std::fabs(p.y) > std::fabs(corner.y) + extent;
}
