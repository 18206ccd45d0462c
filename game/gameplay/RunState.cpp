#include "gameplay/RunState.h"

#include "audio/AudioManager.h"

RunState runState;

const char* const EffectSoundFiles[EffectSoundCount] = {
    "data\\Sounds\\Pickup_GemBells142.wav",      "data\\Sounds\\Male14_Hurt12.wav",
    "data\\Sounds\\Female_Hurt08.wav",           "data\\Sounds\\Pickup_GuitarRiff13.wav",
    "data\\Sounds\\Squish_Wet_FleshBlood18.wav", "data\\Sounds\\Squish_WetSlime6.wav",
    "data\\Sounds\\Pickup_GuitarRiff01.wav",
};

namespace {

// A slot answers for the sound last started on it: once another sound has taken the slot of the
// last squelch (an effect, or the looped level music after a room change), that squelch is over.
bool squelchPlaying()
{
    const ChannelSlot* slot = runState.slowSoundChannel;
    return !runState.squelchSlotTaken && slot->group == EffectsGroup && !slot->looping &&
           audioManager.isSlotPlaying(slot);
}

void playSquelch(EffectSound sound)
{
    ChannelSlot* slot = playEffect(sound);
    runState.slowSoundChannel = slot;
    runState.squelchSlotTaken = false;
}

}  // namespace

void startRunCounters()
{
    runState.pointsToWin = StartPointsToWin;
    runState.lives = MaxLives;
    runState.shieldCharge = 0;
    runState.roomsThisRun = 0;
    runState.roomsCleared = 0;
    runState.playSeconds = 0.0;
}

void loadEffectSounds()
{
    for (int i = 0; i < EffectSoundCount; ++i) {
        runState.effectSounds[i] = audioManager.loadSound(EffectSoundFiles[i]);
    }
}

ChannelSlot* playEffect(EffectSound index)
{
    if (index < 0 || index >= EffectSoundCount) {
        return nullptr;
    }
    ChannelSlot* slot = audioManager.playOnce(runState.effectSounds[index], false, EffectsGroup);
    // A slot the last squelch played on, handed out again, answers for the new sound.
    if (slot && slot == runState.slowSoundChannel) {
        runState.squelchSlotTaken = true;
    }
    return slot;
}

void squelch()
{
    if (!runState.slowSoundChannel) {
        playSquelch(EffectSquelchSlime);
    } else if (!squelchPlaying()) {
        if (!runState.slowSoundAlternate) {
            runState.slowSoundAlternate = true;
            playSquelch(EffectSquelchSlime);
        } else {
            playSquelch(EffectSquelchFlesh);
            runState.slowSoundAlternate = false;
        }
    }
}
