#include "gameplay/Interactions.h"

#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/ObjectList.h"

#include <cstdint>
#include <vector>

namespace {

Vec2& positionOf(GameObject* object)
{
    return object->transform.position;
}

float widthOf(const GameObject* object)
{
    return object->transform.scale.x;
}

float heightOf(const GameObject* object)
{
    return object->transform.scale.y;
}

// Enemies never hurt by touch; a cowboy stands firm and the player takes the whole overlap.
void pushApart(Enemy* enemy, player* body)
{
    Contact contact;
    if (!CircleVsCircle(positionOf(enemy), widthOf(enemy) * 0.5f, positionOf(body),
                        widthOf(body) * 0.5f + 15.0f, &contact)) {
        return;
    }
    const Vec2 push = contact.normal * contact.depth;
    if (enemy->standsFirm) {
        positionOf(body) += push;
    } else {
        positionOf(body) += push * 0.5f;
        positionOf(enemy) -= push * 0.5f;
    }
}

// Only the earlier enemy moves, by the whole overlap.
void enemyAgainstEnemy(Enemy* earlier, Enemy* later)
{
    if (earlier->standsFirm) {
        return;
    }
    Contact contact;
    if (CircleVsCircle(positionOf(earlier), widthOf(earlier) * 0.5f, positionOf(later), widthOf(later) * 0.5f,
                       &contact)) {
        positionOf(earlier) -= contact.normal * contact.depth;
    }
}

// The box of the one against the circle of half the other's width, the shapes following the list
// order; the mover, one of the two, is pushed out by the whole overlap. True when they touched.
bool pushOut(GameObject* box, GameObject* circle, GameObject* mover)
{
    Contact contact;
    if (!RectVsCircle(positionOf(box), widthOf(box), heightOf(box), positionOf(circle),
                      widthOf(circle) * 0.5f, &contact)) {
        return false;
    }
    if (mover == circle) {
        positionOf(circle) += contact.normal * contact.depth;
    } else {
        positionOf(box) -= contact.normal * contact.depth;
    }
    return true;
}

void obstacleBlocksPlayer(GameObject* obstacle, player* body)
{
    pushOut(obstacle, body, body);
}

void playerAgainstWall(player* body, GameObject* obstacle)
{
    pushOut(body, obstacle, body);
}

// An orbiting enemy that bumps into an obstacle turns round.
void obstacleBlocksEnemy(GameObject* obstacle, Enemy* enemy)
{
    if (pushOut(obstacle, enemy, enemy)) {
        enemy->orbitReversed = !enemy->orbitReversed;
    }
}

void enemyAgainstObstacle(Enemy* enemy, GameObject* obstacle)
{
    if (pushOut(enemy, obstacle, enemy)) {
        enemy->orbitReversed = !enemy->orbitReversed;
    }
}

// The player's box against the obstacle's circle, whichever comes first.
bool playerTouches(player* body, GameObject* obstacle)
{
    return RectVsCircle(positionOf(body), widthOf(body), heightOf(body), positionOf(obstacle),
                        widthOf(obstacle) * 0.5f);
}

void playerOnSpikes(player* body, GameObject* spike)
{
    if (playerTouches(body, spike)) {
        body->takeDamage(1);
    }
}

void playerOnGum(player* body, GameObject* gum)
{
    if (playerTouches(body, gum)) {
        squelch();
        body->slowed = true;
    }
}

// An enemy touching spikes or gum, whichever of the two comes first in the list, is slowed. The
// test is always the later object's box against the earlier one's half-width circle, so the box is
// the patch's when the enemy comes first and the enemy's when the patch does: the shapes follow the
// list order, not the kinds (unlike the player, whose box it always is).
void slowEnemyOnPatch(Enemy* enemy, GameObject* earlier, GameObject* later)
{
    if (RectVsCircle(positionOf(later), widthOf(later), heightOf(later), positionOf(earlier),
                     widthOf(earlier) * 0.5f)) {
        enemy->slowed = true;
    }
}

// The player's whole width is the reach, beyond its sprite.
void playerMeetsPickup(player* body, pickup* item)
{
    if (CircleVsCircle(positionOf(item), widthOf(item) * 0.5f, positionOf(body), widthOf(body))) {
        item->collect();
    }
}

void shotMeetsPlayer(bullet* shot, player* body)
{
    if (WithinDistance(positionOf(shot), positionOf(body), widthOf(body) * 0.5f)) {
        shot->hitPlayer();
    }
}

void playerShotMeetsEnemy(bullet* shot, Enemy* enemy)
{
    if (shot->held || !WithinDistance(positionOf(shot), positionOf(enemy), widthOf(enemy) * 0.5f)) {
        return;
    }
    playEffect(EffectEnemyHurt);
    enemy->takeDamage(shot->damage);
    removeObject(shot);
}

bool shotInWall(bullet* shot, GameObject* block)
{
    return PointInRect(positionOf(shot), positionOf(block), widthOf(block), heightOf(block));
}

void shieldMeetsShot(shield* guard, bullet* shot)
{
    if (!guard->canCatch(shot)) {
        return;
    }
    // A stunning rest cannot be sent back: it stuns through the shield.
    if (shot->stuns) {
        shot->hitPlayer();
    } else {
        playEffect(EffectReflect);
        guard->reflectShot(shot);
    }
}

bool isEnemy(int32_t kind)
{
    return kind == KindEnemy;
}

bool isBlock(int32_t kind)
{
    return kind == KindWall || kind == KindHole;
}

bool isSlowing(int32_t kind)
{
    return kind == KindSpikes || kind == KindSlow;
}

}  // namespace

void resolvePair(GameObject* a, GameObject* b)
{
    const int32_t ka = a->kind;
    const int32_t kb = b->kind;
    switch (ka) {
    case KindEnemy: {
        Enemy* enemy = static_cast<Enemy*>(a);
        if (kb == KindPlayer) {
            pushApart(enemy, static_cast<player*>(b));
        } else if (kb == KindEnemy) {
            enemyAgainstEnemy(enemy, static_cast<Enemy*>(b));
        } else if (isBlock(kb)) {
            enemyAgainstObstacle(enemy, b);
        } else if (isSlowing(kb)) {
            slowEnemyOnPatch(enemy, a, b);
        } else if (kb == KindPlayerShot) {
            playerShotMeetsEnemy(static_cast<bullet*>(b), enemy);
        }
        return;
    }
    case KindPlayer: {
        player* body = static_cast<player*>(a);
        if (kb == KindEnemy) {
            pushApart(static_cast<Enemy*>(b), body);
        } else if (kb == KindWall) {
            playerAgainstWall(body, b);
        } else if (kb == KindSpikes) {
            playerOnSpikes(body, b);
        } else if (kb == KindSlow) {
            playerOnGum(body, b);
        } else if (kb == KindPickup) {
            playerMeetsPickup(body, static_cast<pickup*>(b));
        } else if (kb == KindEnemyShot) {
            shotMeetsPlayer(static_cast<bullet*>(b), body);
        }
        return;
    }
    case KindWall:
    case KindHole:
        if (kb == KindPlayer) {
            obstacleBlocksPlayer(a, static_cast<player*>(b));
        } else if (isEnemy(kb)) {
            obstacleBlocksEnemy(a, static_cast<Enemy*>(b));
        } else if (ka == KindWall && kb == KindPlayerShot && !static_cast<bullet*>(b)->held &&
                   shotInWall(static_cast<bullet*>(b), a)) {
            removeObject(b);
        } else if (ka == KindWall && kb == KindEnemyShot && shotInWall(static_cast<bullet*>(b), a)) {
            removeObject(b);
        }
        return;
    case KindSpikes:
    case KindSlow:
        if (kb == KindPlayer) {
            if (ka == KindSpikes) {
                playerOnSpikes(static_cast<player*>(b), a);
            } else {
                playerOnGum(static_cast<player*>(b), a);
            }
        } else if (isEnemy(kb)) {
            slowEnemyOnPatch(static_cast<Enemy*>(b), a, b);
        }
        return;
    case KindPickup:
        if (kb == KindPlayer) {
            playerMeetsPickup(static_cast<player*>(b), static_cast<pickup*>(a));
        }
        return;
    case KindShield:
        if (kb == KindEnemyShot) {
            shieldMeetsShot(static_cast<shield*>(a), static_cast<bullet*>(b));
        }
        return;
    case KindPlayerShot:
    case KindEnemyShot: {
        bullet* shot = static_cast<bullet*>(a);
        if (kb == KindWall) {
            if (!shot->held && shotInWall(shot, b)) {
                removeObject(shot);
            }
        } else if (ka == KindEnemyShot && kb == KindPlayer) {
            shotMeetsPlayer(shot, static_cast<player*>(b));
        } else if (ka == KindPlayerShot && isEnemy(kb)) {
            playerShotMeetsEnemy(shot, static_cast<Enemy*>(b));
        } else if (ka == KindEnemyShot && kb == KindShield) {
            shieldMeetsShot(static_cast<shield*>(b), shot);
        }
        return;
    }
    default:
        return;
    }
}

namespace {

// The kinds grouped as the rules see them. A rule changes a kind only from an enemy's note to the
// player's, within one group, so an object's group holds for the whole pass.
enum Group : int8_t {
    NoGroup = -1,
    PlayerGroup,
    EnemyGroup,
    BlockGroup,  // walls, holes
    ShieldGroup,
    PatchGroup,  // spikes, gum
    PickupGroup,
    ShotGroup,  // either side's notes
    GroupCount
};

Group groupOf(int32_t kind)
{
    switch (kind) {
    case KindPlayer:
        return PlayerGroup;
    case KindEnemy:
        return EnemyGroup;
    case KindWall:
    case KindHole:
        return BlockGroup;
    case KindShield:
        return ShieldGroup;
    case KindSpikes:
    case KindSlow:
        return PatchGroup;
    case KindPickup:
        return PickupGroup;
    case KindPlayerShot:
    case KindEnemyShot:
        return ShotGroup;
    default:
        return NoGroup;
    }
}

constexpr uint8_t bit(Group group)
{
    return static_cast<uint8_t>(1u << group);
}

// For an earlier object of each group, the groups of the later objects that some rule of interact
// pairs it with; every other pair has no effect and is not visited.
constexpr uint8_t LaterGroups[GroupCount] = {
    /* PlayerGroup */ bit(EnemyGroup) | bit(BlockGroup) | bit(PatchGroup) | bit(PickupGroup) | bit(ShotGroup),
    /* EnemyGroup  */ bit(PlayerGroup) | bit(EnemyGroup) | bit(BlockGroup) | bit(PatchGroup) | bit(ShotGroup),
    /* BlockGroup  */ bit(PlayerGroup) | bit(EnemyGroup) | bit(ShotGroup),
    /* ShieldGroup */ bit(ShotGroup),
    /* PatchGroup  */ bit(PlayerGroup) | bit(EnemyGroup),
    /* PickupGroup */ bit(PlayerGroup),
    /* ShotGroup   */ bit(PlayerGroup) | bit(EnemyGroup) | bit(BlockGroup) | bit(ShieldGroup),
};

// Kept from pass to pass, so that a pass allocates nothing once the room has been seen.
struct PassLists {
    std::vector<GameObject*> objects;  // the list in order
    std::vector<Group> groups;
    // For an earlier object of each group, the positions of the objects it may meet, in order.
    std::vector<uint32_t> partners[GroupCount];
};
PassLists pass;

}  // namespace

// No rule adds an object or moves one in the list (removal is deferred), so the list the pass
// starts with is the list it walks, and the pairs it visits are exactly those of the plain pass
// that have a rule, in the same order. An object a rule takes out of play meets nothing more in
// the pass, so one note hurts one enemy.
void resolveInteractions()
{
    pass.objects.clear();
    pass.groups.clear();
    for (std::vector<uint32_t>& list : pass.partners) {
        list.clear();
    }
    {
        ObjectWalk walk;
        while (GameObject* object = walk.next()) {
            const Group group = groupOf(object->kind);
            const uint32_t position = static_cast<uint32_t>(pass.objects.size());
            pass.objects.push_back(object);
            pass.groups.push_back(group);
            if (group == NoGroup) {
                continue;
            }
            for (int earlier = 0; earlier < GroupCount; ++earlier) {
                if (LaterGroups[earlier] & bit(group)) {
                    pass.partners[earlier].push_back(position);
                }
            }
        }
    }
    size_t next[GroupCount] = {};
    const uint32_t count = static_cast<uint32_t>(pass.objects.size());
    for (uint32_t i = 0; i < count; ++i) {
        const Group group = pass.groups[i];
        GameObject* a = pass.objects[i];
        if (group == NoGroup || !a->alive) {
            continue;
        }
        const std::vector<uint32_t>& partners = pass.partners[group];
        size_t& from = next[group];
        while (from < partners.size() && partners[from] <= i) {
            ++from;
        }
        for (size_t k = from; k < partners.size(); ++k) {
            GameObject* b = pass.objects[partners[k]];
            if (!b->alive) {
                continue;
            }
            resolvePair(a, b);
            if (!a->alive) {
                break;
            }
        }
    }
}
