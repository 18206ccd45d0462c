#include "GameIdentity.h"

#include "KESystem.h"

void applyGameIdentity()
{
    static const GameIdentity identity = {
        "BEATMIRE_",          "data",    BEATMIRE_INSTALLED_DATA_PARENT, BEATMIRE_BUILD_TREE,
        BEATMIRE_SOURCE_TREE, "beatmire"};
    SetGameIdentity(identity);
}
