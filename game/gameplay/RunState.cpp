#include "gameplay/RunState.h"

#include "audio/AudioManager.h"
#include "gameplay/Interactions.h"

int32_t pointsToWin = StartPointsToWin;
int32_t lives = MaxLives;
int32_t shieldCharge = 0;

int32_t roomPointsLeft = 0;
player* playerObject = nullptr;
end* stairsObject = nullptr;

SoundAsset* effectSounds[EffectSoundCount] = {};
const char* const effectSoundFiles[EffectSoundCount] = {
    "data\\Sounds\\Pickup_GemBells142.wav",      "data\\Sounds\\Male14_Hurt12.wav",
    "data\\Sounds\\Female_Hurt08.wav",           "data\\Sounds\\Pickup_GuitarRiff13.wav",
    "data\\Sounds\\Squish_Wet_FleshBlood18.wav", "data\\Sounds\\Squish_WetSlime6.wav",
    "data\\Sounds\\Pickup_GuitarRiff01.wav",
};

void startRunCounters()
{
    pointsToWin = StartPointsToWin;
    lives = MaxLives;
    shieldCharge = 0;
}

void loadEffectSounds()
{
    for (int i = 0; i < EffectSoundCount; ++i)
        effectSounds[i] = audioManager.loadSound(effectSoundFiles[i]);
}

ChannelSlot* playEffect(EffectSound index)
{
    if (index < 0 || index >= EffectSoundCount)
        return nullptr;
    ChannelSlot* slot = audioManager.playOnce(effectSounds[index], false, EffectsGroup);
    noteEffectSlotTaken(slot);
    return slot;
}

void resetRunState()
{
    startRunCounters();
    roomPointsLeft = 0;
    playerObject = nullptr;
    stairsObject = nullptr;
    for (SoundAsset*& sound : effectSounds)
        sound = nullptr;
}
