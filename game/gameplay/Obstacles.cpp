#include "gameplay/Obstacles.h"

#include "GameStates.h"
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
    if (pickupKind == PickupLife)
        lives = std::min(lives + 1, MaxLives);
    else if (pickupKind == PickupCharge)
        shieldCharge = FullShieldCharge;
    removeObject(this);
}

end::end() = default;

void end::update()
{
    if (!playerObject)
        return;
    // The player's radius is its width less 30, negative at the room's size: the radii are added
    // before squaring, so it only shortens the reach.
    const Transform& body = playerObject->transform;
    const bool reached =
        CircleVsCircle(transform.position, transform.scale.x, body.position, body.scale.x - 30.0f);
    if (waitsForPlayerToLeave) {
        waitsForPlayerToLeave = reached;
        return;
    }
    if (reached)
        nextState = pointsToWin <= 0 ? StateWin : GameStateRestart;
}
