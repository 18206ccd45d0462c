#pragma once
// The run state: the counters a run keeps across rooms, the values of the room
// being played, the effect sounds and the squelches' turn, shared by the
// gameplay objects and the level. They are module-level by design, since every
// room is rebuilt by restarting the level state.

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

// The assist option, for players who need it: the enemies hold their fire for the first two
// seconds of a room (their shot timers wait), and every enemy shot flies at two thirds of its
// speed.
constexpr int32_t AssistHoldFireFrames = 2 * 60;
constexpr float AssistShotSpeedShare = 2.0f / 3.0f;

struct RunState {
    // Run counters, kept across rooms.
    int32_t pointsToWin = StartPointsToWin;
    int32_t lives = MaxLives;
    int32_t shieldCharge = 0;
    // Rooms begun in this run, the first included.
    int32_t roomsThisRun = 0;
    // Runs lost in their first room one after the other, for the whole program run: after two the
    // lose screen points to the assist.
    int32_t firstRoomLossesInARow = 0;
    // For the records: the stairs taken and the time played in this run, the pauses left out.
    int32_t roomsCleared = 0;
    double playSeconds = 0.0;

    // Room values, valid while a room is played; the pointers dangle between the
    // level's free and its next init.
    int32_t roomPointsLeft = 0;
    player* playerObject = nullptr;
    end* stairsObject = nullptr;
    // The playing frames of the room so far, and whether the assist option is on, as the level
    // hands them to the gameplay each playing frame.
    int32_t roomFrames = 0;
    bool assist = false;

    // Loaded by the level in index order; a null entry plays nothing.
    SoundAsset* effectSounds[EffectSoundCount] = {};

    // The slot of the last squelch, whether the slot was handed out since to another effect, and
    // which squelch comes next, for the whole program run.
    ChannelSlot* slowSoundChannel = nullptr;
    bool squelchSlotTaken = false;
    bool slowSoundAlternate = false;
};
extern RunState runState;

extern const char* const EffectSoundFiles[EffectSoundCount];

// A new run: 50 points to win, 5 lives, no charge, no room begun or cleared, no time played.
void startRunCounters();
// Asks the AudioManager for the seven effect sounds, in index order.
void loadEffectSounds();
// Plays the effect once, unpaused, in EffectsGroup; null when nothing plays.
ChannelSlot* playEffect(EffectSound index);
// The player walks on gum: squelches follow one another without overlap, 5, 5, 4, 5, 4, ... over
// the whole program run.
void squelch();
