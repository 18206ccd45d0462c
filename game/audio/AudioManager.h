#pragma once
// The game's only way to make sound. Sounds are decoded whole when loaded and cached by file name;
// they play once or looped on a fixed pool of 100 slots, and each group of sounds has a volume.
//
// Slot k of the pool always plays on mixer channel k, so a slot answers for its own sound only:
// once that sound has ended, no other sound can make the slot look busy again until a play hands
// the slot itself out anew.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

// Groups are plain numbers chosen by the caller; the game uses these two.
constexpr int32_t MusicGroup = 1;
constexpr int32_t EffectsGroup = 2;

// What the mixer writes to the audio device: signed 16-bit samples in native byte order,
// interleaved stereo frames at this rate. Every sound is converted to it when it is loaded.
constexpr int AudioOutputRate = 44100;
constexpr int AudioOutputChannels = 2;

// Marks a slot that has no mixer channel: never played, or its last play was refused.
constexpr int NoMixerChannel = -1;

struct SoundAsset {
    Mix_Chunk* sound = nullptr;  // the whole file, decoded and converted to the output format
    std::string fileName;        // the name it was loaded with, as the game writes it
};

struct ChannelSlot {
    int channel = NoMixerChannel;  // mixer channel of the sound started on this slot
    float volume = 1.0f;           // volume of that sound, 0 to 1
    bool looping = false;          // started by playLooped
    bool paused = true;            // the paused flag the sound was started with
    int32_t group = -1;            // group given when the sound was started
};

class AudioManager {
public:
    static constexpr int32_t PoolSize = 100;

    AudioManager() = default;
    // Stops every sound, frees every loaded sound and closes the output.
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Opens the audio output (the device SDL picks, or the one SDL_AUDIODRIVER names) and fills the
    // pool. When no device can be opened the game plays on silently through SDL's dummy output,
    // which behaves like a real device; that is said in one line on standard error. Called again,
    // it stops everything, reopens the output from the current environment, refills the pool and
    // forgets the group volumes; loaded sounds stay valid. False only when not even the silent output opens.
    // One AudioManager at a time may be initialised: they share the one mixer.
    bool initialize();

    // The sound of that file (a game path such as "data\\Sounds\\Menu_Music.mp3"), loaded on the
    // first request and shared by every later one until it is released. WAV and MP3 are read.
    // Null when not initialised or when the file cannot be read or decoded.
    SoundAsset* loadSound(const char* fileName);
    // Stops the sound wherever it plays and frees it. Null and records already released are ignored.
    void releaseSound(SoundAsset* asset);
    // The bytes of every loaded sound, decoded: what the sounds hold in memory.
    size_t decodedBytes() const;

    // Start the sound on the last free slot and return that slot; null when not initialised, when
    // asset is null, or when all 100 slots are taken. The sound starts at the volume last set for
    // its group (1 for a group never set), so a muted group is never heard, not even for the one
    // buffer the mixer may mix before the next setGroupVolume.
    ChannelSlot* playOnce(SoundAsset* asset, bool paused, int32_t group);
    ChannelSlot* playLooped(SoundAsset* asset, bool paused, int32_t group);

    // True while the sound started on the slot has not ended; a paused sound has not ended.
    bool isSlotPlaying(const ChannelSlot* slot) const;
    // Sets every sound of the group that plays now, and the volume later sounds of the group start
    // at. The volume is limited to 0 to 1.
    void setGroupVolume(int32_t group, float volume);
    // The volume a new sound of the group starts at: the last one set, or 1.
    float groupVolume(int32_t group) const;
    // Stops every sound and puts every slot back, newest first.
    void stopAll();
    // Once per frame: puts the slots of every sound that has ended back in the pool.
    void update();

    bool isInitialized() const { return systemOpen; }
    int32_t getChannelCount() const { return channelCount; }
    // Slots free to play, in the order plays take them from the back.
    const std::vector<ChannelSlot*>& getFreeSlots() const { return freeSlots; }
    // Slots handed out and not yet put back, in the order they were started.
    const std::vector<ChannelSlot*>& getPlayingSlots() const { return playingSlots; }
    size_t getSoundCount() const { return sounds.size(); }

private:
    ChannelSlot* play(SoundAsset* asset, bool paused, int32_t group, bool looped);
    int mixerChannelOf(const ChannelSlot* slot) const;

    bool systemOpen = false;
    int32_t channelCount = PoolSize;
    // Part of the manager, so a slot pointer stays valid memory for the whole run,
    // across a second initialisation too.
    std::array<ChannelSlot, PoolSize> channelSlots{};
    std::vector<ChannelSlot*> freeSlots;
    std::vector<ChannelSlot*> playingSlots;
    std::map<std::string, std::unique_ptr<SoundAsset>> sounds;
    // The last volume set for each group since the output was opened.
    std::map<int32_t, float> groupVolumes;
};

// The game's one AudioManager. The program entry initialises it; it shuts down at static destruction.
extern AudioManager audioManager;
