#include "gameplay/Obstacles.h"

#include "GameStateIds.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "objects/ObjectList.h"

#include <algorithm>

pickup::pickup()
{
    layer = 9.0f;
}

void pickup::collect()
{
    if (pickupKind == PickupLife) {
        runState.lives = std::min(runState.lives + 1, MaxLives);
    } else if (pickupKind == PickupCharge) {
        runState.shieldCharge = FullShieldCharge;
    }
    removeObject(this);
}

end::end() = default;

void end::update()
{
    if (!runState.playerObject) {
        return;
    }
    // The player's radius is its width less 30, negative at the room's size: the radii are added
    // before squaring, so it only shortens the reach.
    const Transform& body = runState.playerObject->transform;
    const bool reached =
        CircleVsCircle(transform.position, transform.scale.x, body.position, body.scale.x - 30.0f);
    if (waitsForPlayerToLeave) {
        waitsForPlayerToLeave = reached;
        return;
    }
    if (reached) {
        runState.roomsCleared += 1;
        nextState = runState.pointsToWin <= 0 ? StateWin : GameStateRestart;
    }
}
