/*
 * Runs two nested walks over the object list and hands living pairs to resolvePair, earlier object
 * first, reading alive again as it goes because a rule may clear it.
 */
#include "InteractionsEveryPair.h"

#include "gameplay/Interactions.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

void resolveInteractionsEveryPair()
{
    ObjectWalk walk;
    while (GameObject* a = walk.next()) {
        if (!a->alive) {
            continue;
        }
        ObjectWalk later(ObjectWalk::After{walk});
        while (GameObject* b = later.next()) {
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
