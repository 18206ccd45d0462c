#pragma once
// The run state: the counters a run keeps across rooms, the values of the room
// being played and the effect sounds, shared by the gameplay objects and the
// level. They are module-level by design, since every room is rebuilt by
// restarting the level state.

#include <cstdint>

struct player;
struct end;
struct SoundAsset;
struct ChannelSlot;

// Indices into effectSounds, in the order the level loads them.
enum EffectSound {
    EffectReflect = 0,        // the shield sends a caught note back
    EffectEnemyHurt = 1,      // an enemy is hit by the player's note
    EffectPlayerHurt = 2,     // the player is hurt
    EffectPlayerStunned = 3,  // the player is stunned
    EffectSquelchFlesh = 4,   // walking on gum, every second squelch
    EffectSquelchSlime = 5,   // walking on gum
    EffectShockwave = 6,      // the shockwave is released
    EffectSoundCount = 7
};

constexpr int32_t StartPointsToWin = 50;
constexpr int32_t MaxLives = 5;
constexpr int32_t FullShieldCharge = 10;

// Run counters, kept across rooms.
extern int32_t pointsToWin;
extern int32_t lives;
extern int32_t shieldCharge;

// Room values, valid while a room is played; the pointers dangle between the
// level's free and its next init.
extern int32_t roomPointsLeft;
extern player* playerObject;
extern end* stairsObject;

// Loaded by the level in index order; a null entry plays nothing.
extern SoundAsset* effectSounds[EffectSoundCount];
extern const char* const effectSoundFiles[EffectSoundCount];

// A new run: 50 points to win, 5 lives, no charge.
void startRunCounters();
// Asks the AudioManager for the seven effect sounds, in index order.
void loadEffectSounds();
// Plays the effect once, unpaused, in EffectsGroup; null when nothing plays.
ChannelSlot* playEffect(EffectSound index);

// Everything above back to its program-start value (the counters to a new
// run's).
void resetRunState();
