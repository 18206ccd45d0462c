#pragma once
// The images the gameplay objects show, loaded by the level and shared by every
// object of a kind. An image that failed to load is null and leaves its objects
// untextured.

struct Texture;
class TextureList;

struct GameplayTextures {
    Texture* alexFrame;        // ".\\data\\AlexFrames\\AlexFrame1.png"
    Texture* enemyFrame;       // ".\\data\\EnemyFrames\\EnemyFrame1.png"
    Texture* cowboyFrame;      // ".\\data\\CowboyFrames\\CowboyFrame2.png"
    Texture* punkFrame;        // ".\\data\\PunkFrames\\PunkFrame2.png"
    Texture* hipHopFrame;      // ".\\data\\HipHopFrames\\HipHopEnemy2.png"
    Texture* walls;            // ".\\data\\Obstacles\\walls.png"
    Texture* hole;             // ".\\data\\Obstacles\\hole.png"
    Texture* shield;           // ".\\data\\AlexFrames\\Shield.png"
    Texture* shieldShockwave;  // ".\\data\\AlexFrames\\ShieldShockwave.png"
    Texture* spikes;           // ".\\data\\Obstacles\\CDbroken.png"
    Texture* gum;              // ".\\data\\Obstacles\\gum.png"
    Texture* guitar;           // ".\\data\\Pickups\\guitar.png"
    Texture* lifePickup;       // ".\\data\\Pickups\\FaLivesWhite.png"
    Texture* earphones;        // ".\\data\\Pickups\\earphones.png"
    Texture* quarterNote;      // ".\\data\\Bullets\\QuarterNoteWhite.png"
    Texture* quarterRest;      // ".\\data\\Bullets\\QuarterRestWhite.png"
    Texture* noteSentBack;     // ".\\data\\Bullets\\NoteSentBackWhite.png"
    Texture* hitFeedback;      // ".\\data\\Environment\\HitFeedback.png"
    Texture* stairs;           // ".\\data\\Environment\\stairs.png"
    Texture* cursorShieldUp;   // ".\\data\\Icons\\cursorShieldUp.png"
};

extern GameplayTextures gameplayTextures;

// Loads the images above in the order listed; unloading releases them and nulls
// every entry.
void loadGameplayTextures();
// Adds the images above, in the order listed, to a list loaded with others.
void listGameplayTextures(TextureList& list);
void unloadGameplayTextures();
