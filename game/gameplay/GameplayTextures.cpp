/*
 * Keeps the gameplay textures in one global record, driven by a table that pairs a field with its
 * file. Loading and unloading both walk that table, and a caller can also have the same textures
 * added to a TextureList of its own and load them from there. Code that copies a pointer out of
 * the record must do so after loading.
 */
#include "gameplay/GameplayTextures.h"

#include "KEGraphicsOGL.h"
#include "objects/TextureList.h"

GameplayTextures gameplayTextures = {};

namespace {

struct TextureFile {
    Texture* GameplayTextures::*entry;
    const char* path;
};

// A field without a row here is neither loaded nor unloaded by these functions.
const TextureFile TextureFiles[] = {
    {&GameplayTextures::alexFrame, ".\\data\\AlexFrames\\AlexFrame1.png"},
    {&GameplayTextures::enemyFrame, ".\\data\\EnemyFrames\\EnemyFrame1.png"},
    {&GameplayTextures::cowboyFrame, ".\\data\\CowboyFrames\\CowboyFrame2.png"},
    {&GameplayTextures::punkFrame, ".\\data\\PunkFrames\\PunkFrame2.png"},
    {&GameplayTextures::hipHopFrame, ".\\data\\HipHopFrames\\HipHopEnemy2.png"},
    {&GameplayTextures::walls, ".\\data\\Obstacles\\walls.png"},
    {&GameplayTextures::hole, ".\\data\\Obstacles\\hole.png"},
    {&GameplayTextures::shield, ".\\data\\AlexFrames\\Shield.png"},
    {&GameplayTextures::shieldShockwave, ".\\data\\AlexFrames\\ShieldShockwave.png"},
    {&GameplayTextures::spikes, ".\\data\\Obstacles\\CDbroken.png"},
    {&GameplayTextures::gum, ".\\data\\Obstacles\\gum.png"},
    {&GameplayTextures::guitar, ".\\data\\Pickups\\guitar.png"},
    {&GameplayTextures::lifePickup, ".\\data\\Pickups\\FaLivesWhite.png"},
    {&GameplayTextures::earphones, ".\\data\\Pickups\\earphones.png"},
    {&GameplayTextures::quarterNote, ".\\data\\Bullets\\QuarterNoteWhite.png"},
    {&GameplayTextures::quarterRest, ".\\data\\Bullets\\QuarterRestWhite.png"},
    {&GameplayTextures::noteSentBack, ".\\data\\Bullets\\NoteSentBackWhite.png"},
    {&GameplayTextures::hitFeedback, ".\\data\\Environment\\HitFeedback.png"},
    {&GameplayTextures::stairs, ".\\data\\Environment\\stairs.png"},
    {&GameplayTextures::cursorShieldUp, ".\\data\\Icons\\cursorShieldUp.png"},
};

}  // namespace

void loadGameplayTextures()
{
    TextureList list;
    listGameplayTextures(list);
    list.load();
}

void listGameplayTextures(TextureList& list)
{
    for (const TextureFile& file : TextureFiles) {
        // The list gets the field's address, not its value, so that loading can store the texture
        // there. The parentheses are needed because & binds tighter than .* does.
        list.add(file.path, &(gameplayTextures.*file.entry));
    }
}

void unloadGameplayTextures()
{
    for (const TextureFile& file : TextureFiles) {
        UnloadTexture(gameplayTextures.*file.entry);
        // Leaves no stale pointer in the record; copies already given to objects, such as a shot's
        // texture, are not reset.
        gameplayTextures.*file.entry = nullptr;
    }
}
