#include "gameplay/Shield.h"

#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/GameplayTextures.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/ShotColors.h"
#include "objects/Camera.h"
#include "objects/ObjectList.h"

#include <cmath>
#include <vector>

namespace {

constexpr float WaveSeconds = 0.5f;
// The pad shakes for the whole shockwave, harder and longer than for a hit.
constexpr double WaveRumble = WaveSeconds;
constexpr float WaveRadius = 160.0f;
constexpr uint32_t WaveColor = 0xFFFF0000;
constexpr int WaveSegments = 50;

// The objects named "bullet" that are shots.
void findShots(std::vector<bullet*>& shots)
{
    std::vector<GameObject*> found;
    findObjectsByName("bullet", found);
    for (GameObject* object : found) {
        if (bullet* shot = dynamic_cast<bullet*>(object)) {
            shots.push_back(shot);
        }
    }
}

}  // namespace

shield::shield()
{
    kind = KindShield;
    layer = 10.0f;
    visible = false;
}

bool shield::isRaised() const
{
    return shieldPiece && shieldPiece->visible;
}

void shield::setupShield()
{
    visible = false;
    if (!runState.playerObject) {
        return;
    }
    const Transform& body = runState.playerObject->transform;
    const float w = body.scale.x;
    pieceWidth = w * 2.0f / 5.0f;
    pieceGap = w / 30.0f;
    shieldPiece =
        addObject(new GameObject, "shield_children", body.position.x + w + pieceGap, body.position.y,
                  pieceWidth, w * Pi * 0.5f, 0.0f, unitSquareMesh, gameplayTextures.shield);
    shieldPiece->layer = 10.0f;
    shieldOffset = body.relativeTo(transform);
    pieceOffset = transform.relativeTo(shieldPiece->transform);
    catchRadius = w + pieceGap + pieceWidth;
}

bool shield::canCatch(bullet* shot)
{
    // A note out of play (wiped out by the shockwave, removed) stays listed until the room ends,
    // invisible: it is never caught, sent back or counted.
    if (!isRaised() || !shot || !shot->alive || !runState.playerObject) {
        return false;
    }
    const float r = catchRadius;
    const float facing = transform.rotation;
    const Vec2& centre = transform.position;
    const Vec2& p = shot->transform.position;
    if (!WithinDistance(p, centre, r)) {
        return false;
    }
    // A square of side r whose centre lies r / sqrt 2 ahead, turned with the facing.
    const Vec2 ahead = centre + Vec2::fromAngle(facing) * (std::sqrt(2.0f * r * r) * 0.5f);
    if (!PointInRotatedRect(p, ahead, r, r, facing)) {
        return false;
    }
    // Shots right on top of the player are not caught.
    if (WithinDistance(p, centre, runState.playerObject->transform.scale.x)) {
        return false;
    }
    runState.shieldCharge += 1;
    return true;
}

void shield::tryCatch(bullet* shot)
{
    dropDeadShots();
    if (heldCount >= MaxHeldShots || !catching || !canCatch(shot)) {
        return;
    }
    heldShots[heldCount] = shot;
    heldOffsets[heldCount] = transform.relativeTo(shot->transform);
    heldCount += 1;
    shot->held = true;
}

void shield::dropDeadShots()
{
    int kept = 0;
    for (int i = 0; i < heldCount; ++i) {
        if (!heldShots[i]->alive) {
            heldShots[i]->held = false;
            continue;
        }
        heldShots[kept] = heldShots[i];
        heldOffsets[kept] = heldOffsets[i];
        ++kept;
    }
    for (int i = kept; i < heldCount; ++i) {
        heldShots[i] = nullptr;
    }
    heldCount = kept;
}

void shield::releaseHeld()
{
    dropDeadShots();
    for (int i = 0; i < heldCount; ++i) {
        heldShots[i]->held = false;
        reflectShot(heldShots[i]);
        heldShots[i] = nullptr;
    }
    heldCount = 0;
}

void shield::reflectShot(bullet* shot)
{
    shot->reflected = true;
    shot->direction = Vec2::fromAngle(transform.rotation);
    shot->kind = KindPlayerShot;
    shot->texture = gameplayTextures.noteSentBack;
    shot->modColorEnabled = true;
    shot->modColor = PlayerShotColor;
}

void shield::toggleShield()
{
    if (!shieldPiece || !runState.playerObject) {
        return;
    }
    shieldPiece->visible = !shieldPiece->visible;
    if (shieldPiece->visible) {
        runState.playerObject->shieldRaised = true;
        // Lowered, the shield stopped following Alex: the notes are sent back from where Alex
        // stands now, along the facing of now.
        followPlayer();
        std::vector<bullet*> shots;
        findShots(shots);
        for (bullet* shot : shots) {
            if (canCatch(shot)) {
                reflectShot(shot);
            }
        }
        catchRadius = runState.playerObject->transform.scale.x + pieceGap + pieceWidth;
    } else {
        // The held shots are released by the next update.
        runState.playerObject->shieldRaised = false;
    }
}

void shield::startWave()
{
    if (runState.shieldCharge < FullShieldCharge || waveActive || !isRaised() || !runState.playerObject) {
        return;
    }
    playEffect(EffectShockwave);
    rumblePad(1.0f, 0.8f, WaveRumble);
    waveTimer = WaveSeconds;
    waveActive = true;
    wave.position = runState.playerObject->transform.position;
}

void shield::update()
{
    if (!isRaised()) {
        // A running shockwave stays frozen, undrawn, while the shield is down.
        releaseHeld();
        return;
    }
    if (!runState.playerObject) {
        return;
    }
    followPlayer();
    dropDeadShots();
    if (catching && heldCount > 0) {
        for (int i = 0; i < heldCount; ++i) {
            heldShots[i]->transform = transform.combine(heldOffsets[i]);
            heldShots[i]->transform.rotation = 0.0f;  // notes stay upright
        }
    } else {
        releaseHeld();
    }
    if (waveActive) {
        runWave();
    }
}

void shield::followPlayer()
{
    transform = runState.playerObject->transform.combine(shieldOffset);
    shieldPiece->transform = transform.combine(pieceOffset);
}

void shield::runWave()
{
    waveTimer = static_cast<float>(waveTimer - 1.0 / frameClock.frameRate);
    wave.scale = Vec2::lerp(Vec2(1.0f, 1.0f), Vec2(WaveRadius, WaveRadius), 1.0f - 2.0f * waveTimer);
    const Vec2 ringCentre = camera.worldToScreen(wave.position);
    const float ringRadius = camera.worldToScreen(wave.scale).x;
    AddCircle(ringCentre.x, ringCentre.y, ringRadius, WaveColor, WaveSegments);
    // Nothing caught while the wave runs counts.
    runState.shieldCharge = 0;

    const Vec2& centre = wave.position;
    const float radius = wave.scale.x;
    std::vector<bullet*> shots;
    findShots(shots);
    for (bullet* shot : shots) {
        if (!shot->reflected && WithinDistance(shot->transform.position, centre, radius)) {
            shot->alive = false;
        }
    }
    for (Enemy* enemy : enemyList) {
        // The cowboys, worth nothing, stand their ground.
        if (enemy->pointValue == 0) {
            continue;
        }
        Vec2& position = enemy->transform.position;
        if (WithinDistance(position, centre, radius)) {
            position = centre + (position - centre).normalized() * radius;
        }
    }
    if (waveTimer <= 0.0f) {
        waveActive = false;
    }
}
