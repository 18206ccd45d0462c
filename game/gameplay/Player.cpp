#include "gameplay/Player.h"

#include "GameStateIds.h"
#include "KEGamepad.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"

#include <algorithm>

namespace {

// Seconds of protection after a hit, and of the red flash (which counts down at twice real time).
constexpr float GracePeriod = 1.5f;
constexpr float HitFlash = 0.3f;
// Seconds the pad shakes for a hit.
constexpr double HitRumble = 0.15;

}  // namespace

player::player()
{
    kind = KindPlayer;
    layer = 10.0f;
    modColor = 0xFFFF4444;
    modColorEnabled = false;
}

void player::update()
{
    // The timers count real time, read as the rate of the last frame.
    if (graceTimer > 0.0f) {
        graceTimer = static_cast<float>(graceTimer - 1.0 / frameClock.frameRate);
        modColorEnabled = true;
    } else {
        modColorEnabled = false;
    }
    if (flashTimer > 0.0f) {
        flashTimer = static_cast<float>(flashTimer - 2.0 / frameClock.frameRate);
        if (hitFeedbackBox) {
            hitFeedbackBox->visible = true;
        }
    } else if (hitFeedbackBox) {
        hitFeedbackBox->visible = false;
    }

    // With the mouse on the player the facing stays, so that it does not spin; so it does with the
    // right stick at rest while the pad points.
    Vec2 mouse = command.pointer;
    Vec2& position = transform.position;
    if (command.padAim.length() > 0.0f) {
        transform.rotation = command.padAim.toAngle();
    } else if (!command.padPoints && !WithinDistance(mouse, position, transform.scale.x * 0.5f + 15.0f)) {
        transform.rotation = (mouse - position).toAngle();
    }

    moveSpeed = 5.0f;
    if (shieldRaised) {
        moveSpeed = 3.0f;
    }
    if (slowed) {
        moveSpeed -= 2.0f;
    }

    if (!stunned) {
        if (command.walkUp) {
            position.y += moveSpeed;
        }
        if (command.walkDown) {
            position.y -= moveSpeed;
        }
        if (command.walkLeft) {
            position.x -= moveSpeed;
        }
        if (command.walkRight) {
            position.x += moveSpeed;
        }
    }

    if (shieldObject) {
        if (command.shockwave) {
            shieldObject->startWave();
        }
        shieldObject->catching = command.catching;
        if (command.shieldToggle) {
            shieldObject->toggleShield();
        }
    }

    slowed = false;

    if (stunned) {
        if (shieldObject && shieldObject->isRaised()) {
            shieldObject->toggleShield();
        }
        stunFrames -= 1;
        if (stunFrames <= 0) {
            stunned = false;
            if (shieldBeforeStun && shieldObject) {
                shieldObject->toggleShield();
            }
        }
    }
}

void player::takeDamage(int32_t amount)
{
    if (graceTimer > 0.0f || invulnerable) {
        return;
    }
    graceTimer = GracePeriod;
    flashTimer = HitFlash;
    rumblePad(0.6f, 0.4f, HitRumble);
    playEffect(EffectPlayerHurt);
    runState.lives -= amount;
    if (runState.lives <= 0) {
        nextState = StateLose;
    } else {
        runState.lives = std::min(runState.lives, MaxLives);
    }
}

void player::stun(float seconds)
{
    // A second stun neither extends nor restarts the first.
    if (stunned) {
        return;
    }
    shieldBeforeStun = shieldRaised;
    playEffect(EffectPlayerStunned);
    stunned = true;
    stunFrames = static_cast<int32_t>(seconds * 60.0f);
}
