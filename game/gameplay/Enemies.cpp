#include "gameplay/Enemies.h"

#include "KERandom.h"
#include "KEStateManager.h"
#include "gameplay/Bullet.h"
#include "gameplay/GameplayTextures.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "gameplay/ShotColors.h"
#include "objects/Animation.h"
#include "objects/ObjectList.h"

#include <cmath>

namespace {

constexpr float EnemyLayer = 9.5f;
constexpr float EnemyAnimSpeed = 0.2f;
// Shot timers run a fixed sixtieth of a second per update, whatever the real frame time.
constexpr float ShotTimerStep = 0.016666668f;

void startAnimation(GameObject* object, const char* path)
{
    setAnimation(object, loadAnimation(path));
    object->animSpeed = EnemyAnimSpeed;
}

Vec2 playerPosition()
{
    return runState.playerObject ? runState.playerObject->transform.position : Vec2();
}

// With the assist on, the first seconds of a room are quiet: the shot timers wait.
bool holdingFire()
{
    return runState.assist && runState.roomFrames < AssistHoldFireFrames;
}

// A shot fired along the shooter's facing, drawn upright whatever its course.
bullet* fireShot(const GameObject& shooter, bool stuns, float speed, float width, Texture* texture)
{
    if (runState.assist) {
        speed *= AssistShotSpeedShare;
    }
    const Vec2& at = shooter.transform.position;
    bullet* shot = addObject(new bullet(stuns, speed, 0, false), "bullet", at.x, at.y, width, 20.0f, 0.0f,
                             unitSquareMesh, nullptr);
    shot->direction = Vec2::fromAngle(shooter.transform.rotation);
    shot->transform.rotation = 0.0f;
    shot->texture = texture;
    return shot;
}

}  // namespace

int randomInt(int a, int b)
{
    return a + Random() % (b - a + 1);
}

float randomFloat(float a, float b)
{
    return static_cast<float>(Random()) / static_cast<float>(RandomMax) * (b - a) + a;
}

bool arenaContains(const Vec2& point)
{
    return PointInRect(point, Vec2(0.0f, 0.0f), 800.0f, 600.0f);
}

Enemy::Enemy(int32_t healthValue, float speedValue, float approach, float retreat, float interval)
{
    kind = KindEnemy;
    layer = EnemyLayer;
    setParameters(healthValue, speedValue, approach, retreat, interval);
    shotTimer = interval;
    baseSpeed = speedValue;
    pointValue = 1;
    animLoop = true;
    startAnimation(this, ".\\data\\Animation Data\\enemy_anim");
}

void Enemy::setParameters(int32_t healthValue, float speedValue, float approach, float retreat,
                          float interval)
{
    health = healthValue;
    speed = speedValue;
    approachDistance = approach;
    retreatDistance = retreat;
    shotInterval = interval;
}

void Enemy::takeDamage(int32_t amount)
{
    health -= amount;
}

void Enemy::shoot()
{
    bullet* shot = fireShot(*this, false, 5.0f, 7.0f, gameplayTextures.quarterNote);
    shot->kind = KindEnemyShot;
}

void Enemy::die()
{
    health = 0;
    // Out of play at once; the list keeps it until the room ends.
    alive = false;
    runState.pointsToWin -= pointValue;
    runState.roomPointsLeft -= pointValue;
    const int draw = randomInt(1, 10);
    if (draw < 6) {
        return;
    }
    const Vec2& at = transform.position;
    pickup* drop = new pickup;
    if (draw == 10) {
        drop->pickupKind = PickupCharge;
        addObject(drop, "pickup", at.x, at.y, 13.0f, 30.0f, 0.0f, unitSquareMesh, gameplayTextures.guitar);
    } else {
        drop->pickupKind = PickupLife;
        addObject(drop, "pickup", at.x, at.y, 15.0f, 15.0f, 0.0f, unitSquareMesh,
                  gameplayTextures.lifePickup);
    }
    drop->kind = KindPickup;
}

bool Enemy::leaveArenaCheck()
{
    if (arenaContains(transform.position)) {
        return false;
    }
    die();
    return true;
}

void Enemy::walkAtBaseSpeed()
{
    speed = baseSpeed;
    if (slowed) {
        speed = baseSpeed - baseSpeed * 0.5f;
    }
}

float Enemy::facePlayer()
{
    const float angle = (playerPosition() - transform.position).toAngle();
    transform.rotation = angle;
    return angle;
}

void Enemy::keepDistance(float angle)
{
    const float d = transform.position.distance(playerPosition());
    if (d > approachDistance) {
        transform.position += Vec2::fromAngle(angle) * speed;
    } else if (d < retreatDistance) {
        transform.position -= Vec2::fromAngle(angle) * speed;
    }
}

void Enemy::countDownShot(float reload)
{
    if (holdingFire()) {
        return;
    }
    if (shotTimer <= 0.0f) {
        shoot();
        shotTimer = reload;
    } else {
        shotTimer -= ShotTimerStep;
    }
}

void Enemy::endUpdate(bool died)
{
    slowed = false;
    // An enemy that died earlier in this update does not die again.
    if (!died && health <= 0) {
        die();
    }
    playAnimation(this);
}

void Enemy::update()
{
    const bool died = leaveArenaCheck();
    const float angle = facePlayer();
    walkAtBaseSpeed();
    if (!holdingFire()) {
        if (shotTimer <= 0.0f) {
            shoot();
            shotTimer = randomFloat(0.5f, 1.5f);
        } else {
            shotTimer -= ShotTimerStep;
        }
    }
    keepDistance(angle);
    endUpdate(died);
}

orbitEnemy::orbitEnemy(int32_t healthValue, float speedValue, float approach, float retreat, float interval)
    : Enemy(2, 1.0f, 300.0f, 150.0f, 1.0f)
{
    setParameters(healthValue, speedValue, approach, retreat, interval);
    baseSpeed = 2.0f;
    pointValue = 1;
    orbitRadius = 100.0f;
    startAnimation(this, ".\\data\\Animation Data\\hiphop_anim");
}

void orbitEnemy::update()
{
    const bool died = leaveArenaCheck();
    const float angle = facePlayer();
    walkAtBaseSpeed();
    countDownShot(shotInterval);
    const Vec2 target = playerPosition();
    Vec2& position = transform.position;
    if (position.distance(target) < orbitRadius) {
        // Round the player by a full turn per second of frame time, steering for the orbit.
        const float from = transform.rotation + Pi;
        const float to = orbitReversed ? from - TwoPi : from + TwoPi;
        const float next = static_cast<float>(from + (to - from) * frameClock.frameTime);
        const Vec2 goal = target + Vec2(Cosine(next), Sine(next)) * orbitRadius;
        position += (goal - position).normalized() * 1.6f * speed;
    } else {
        position += Vec2::fromAngle(angle) * speed;
    }
    endUpdate(died);
}

PunkEnemy::PunkEnemy(int32_t healthValue, float speedValue, float approach, float retreat, float interval)
    : Enemy(2, 1.0f, 300.0f, 150.0f, 1.0f)
{
    shootRange = 75.0f;
    setParameters(healthValue, speedValue, approach, retreat, interval);
    baseSpeed = 2.0f;
    pointValue = 1;
    startAnimation(this, ".\\data\\Animation Data\\punk_anim");
}

void PunkEnemy::update()
{
    const bool died = leaveArenaCheck();
    const float angle = facePlayer();
    speed = 1.2f;
    // Slowed, the punk walks 1.2f - 1.0f a frame, which single precision makes 0.20000005, not 0.2.
    // That is the speed the game has always had; writing 0.2f would move slowed punks elsewhere.
    if (slowed) {
        speed -= 1.0f;
    }
    keepDistance(angle);
    // Measured after the move; out of range the timer does not run.
    if (transform.position.distance(playerPosition()) < shootRange) {
        countDownShot(shotInterval);
    }
    endUpdate(died);
}

StaticEnemy::StaticEnemy(float range, float interval) : Enemy(2, 1.0f, 300.0f, 150.0f, 1.0f)
{
    shootRange = range;
    shotInterval = interval;
    shotTimer = 0.0f;
    pointValue = 0;
    bobTimer = -1.0f;
    standsFirm = true;
    // Added before the enemy itself, which still stands at the origin.
    const Vec2& at = transform.position;
    soundIcon = addObject(new GameObject, "sound", at.x, at.y + 100.0f, 40.0f, 40.0f, 0.0f, unitSquareMesh,
                          gameplayTextures.earphones);
    soundIcon->modColorEnabled = true;
    soundIcon->modColor = 0xAAFFFFFF;
    soundIcon->layer = 10.0f;
    startAnimation(this, ".\\data\\Animation Data\\cowboy_anim");
}

void StaticEnemy::shoot()
{
    bullet* shot = fireShot(*this, true, 7.5f, 14.0f, gameplayTextures.quarterRest);
    shot->modColorEnabled = true;
    shot->modColor = StunShotColor;
}

void StaticEnemy::update()
{
    // The clock's double frame time is added as it is, then kept in single precision.
    bobTimer = static_cast<float>(bobTimer + frameClock.frameTime);
    if (bobTimer >= 1.0f) {
        bobTimer = -1.0f;
    }
    // The icon sinks from 55 to 40 units above the cowboy and rises back over two seconds.
    soundIcon->transform.position = transform.position + Vec2(0.0f, std::fabs(bobTimer) * 15.0f + 40.0f);
    leaveArenaCheck();
    const Vec2 target = playerPosition();
    if (transform.position.distance(target) <= shootRange) {
        soundIcon->visible = true;
        transform.rotation = (target - transform.position).toAngle();
        countDownShot(shotInterval);
    } else {
        soundIcon->visible = false;
    }
    playAnimation(this);
}
