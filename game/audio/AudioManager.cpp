#include "audio/AudioManager.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "KEServices.h"
#include "audio/SoundFile.h"

AudioManager audioManager;

namespace {

// 1024 frames at 44.1 kHz: about 23 ms from a play call to the speaker.
constexpr int MixBufferFrames = 1024;
constexpr size_t MaxPathLength = 4096;
constexpr size_t MaxReasonLength = 256;

// Starts the audio subsystem with the given driver (null: the system's own choice) and opens the
// mixer on it. The mixer converts to whatever the device takes, so the format asked for is the one
// it mixes in.
bool openOutput(const char* driver, char* reason)
{
    const bool started = StartAudio(driver);
    bool opened = started && Mix_OpenAudioDevice(AudioOutputRate, AUDIO_S16SYS, AudioOutputChannels,
                                                 MixBufferFrames, nullptr, 0) == 0;
    if (opened && Mix_AllocateChannels(AudioManager::PoolSize) != AudioManager::PoolSize) {
        Mix_CloseAudio();
        opened = false;
    }
    if (!opened) {
        std::snprintf(reason, MaxReasonLength, "%s", started ? Mix_GetError() : SystemLastError());
        if (started) {
            StopAudio();
        }
    }
    return opened;
}

int mixerVolumeOf(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The file read whole through the engine's bounded reader, so that a FIFO or a device under its
// name is refused at once and never waited on, then checked and decoded from memory. The chunk is
// decoded whole (MP3 too: nothing streams from the bytes), so they are freed on return. Null, after
// one line on standard error naming the file and why, when it could not be loaded.
Mix_Chunk* readSound(const char* fileName)
{
    char nativePath[MaxPathLength];
    if (!DataFileNativePath(fileName, nativePath, sizeof nativePath)) {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    char why[MaxReasonLength] = "";
    Mix_Chunk* sound = nullptr;
    if (!ReadDataFile(fileName, SoundFileMaxBytes, &bytes)) {
        std::snprintf(why, sizeof why, "%s", SystemLastError());
    } else if (soundFileAcceptable(bytes.data(), bytes.size(), why, sizeof why)) {
        // Closed here rather than by the library, which leaks it when an MP3 fails to decode.
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        sound = source != nullptr ? Mix_LoadWAV_RW(source, 0) : nullptr;
        if (sound == nullptr) {
            std::snprintf(why, sizeof why, "%s", Mix_GetError());
        }
        if (source != nullptr) {
            SDL_RWclose(source);
        }
    }
    // With no data folder at all, its one report has said so for every file.
    if (sound == nullptr && !DataFolderMissing()) {
        std::fprintf(stderr, "Beatmire: the sound \"%s\" was not loaded (%s); it stays silent.\n", nativePath,
                     why);
    }
    return sound;
}

void closeOutput()
{
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    StopAudio();
}

}  // namespace

AudioManager::~AudioManager()
{
    if (systemOpen) {
        closeOutput();
        systemOpen = false;
    }
    for (auto& entry : sounds) {
        Mix_FreeChunk(entry.second->sound);
    }
    sounds.clear();
    playingSlots.clear();
    freeSlots.clear();
}

bool AudioManager::initialize()
{
    if (systemOpen) {
        closeOutput();
        systemOpen = false;
    }
    char reason[MaxReasonLength] = "";
    if (!openOutput(nullptr, reason)) {
        char dummyReason[MaxReasonLength] = "";
        if (!openOutput("dummy", dummyReason)) {
            return false;
        }
        // The reason comes from a driver and must not break the one line.
        for (char* c = reason; *c != '\0'; ++c) {
            if (*c == '\n' || *c == '\r') {
                *c = ' ';
            }
        }
        std::fprintf(stderr, "Beatmire: no audio device could be opened (%s); playing without sound.\n",
                     reason);
    }
    systemOpen = true;

    channelCount = PoolSize;
    groupVolumes.clear();
    freeSlots.clear();
    playingSlots.clear();
    freeSlots.reserve(PoolSize);
    playingSlots.reserve(PoolSize);
    for (ChannelSlot& slot : channelSlots) {
        slot = ChannelSlot{};
        freeSlots.push_back(&slot);
    }
    return true;
}

SoundAsset* AudioManager::loadSound(const char* fileName)
{
    if (!systemOpen || fileName == nullptr) {
        return nullptr;
    }
    const auto found = sounds.find(fileName);
    if (found != sounds.end()) {
        return found->second.get();
    }
    Mix_Chunk* sound = readSound(fileName);
    if (sound == nullptr) {
        return nullptr;
    }
    auto asset = std::make_unique<SoundAsset>();
    asset->sound = sound;
    asset->fileName = fileName;
    SoundAsset* record = asset.get();
    sounds.emplace(record->fileName, std::move(asset));
    return record;
}

void AudioManager::releaseSound(SoundAsset* asset)
{
    if (!systemOpen || asset == nullptr) {
        return;
    }
    // Found by address, so that a record released before is never read again.
    for (auto entry = sounds.begin(); entry != sounds.end(); ++entry) {
        if (entry->second.get() == asset) {
            // The mixer stops every channel that plays the chunk before freeing it.
            Mix_FreeChunk(asset->sound);
            sounds.erase(entry);
            return;
        }
    }
}

size_t AudioManager::decodedBytes() const
{
    size_t bytes = 0;
    for (const auto& entry : sounds) {
        bytes += entry.second->sound->alen;
    }
    return bytes;
}

ChannelSlot* AudioManager::playOnce(SoundAsset* asset, bool paused, int32_t group)
{
    return play(asset, paused, group, false);
}

ChannelSlot* AudioManager::playLooped(SoundAsset* asset, bool paused, int32_t group)
{
    return play(asset, paused, group, true);
}

ChannelSlot* AudioManager::play(SoundAsset* asset, bool paused, int32_t group, bool looped)
{
    if (!systemOpen || asset == nullptr || freeSlots.empty()) {
        return nullptr;
    }
    ChannelSlot* slot = freeSlots.back();
    freeSlots.pop_back();
    playingSlots.push_back(slot);

    const int channel = mixerChannelOf(slot);
    // Set before the sound starts: the mixing thread may mix a buffer of it before this returns.
    // A mixer channel keeps its volume from one sound to the next, so it is always set.
    const float volume = groupVolume(group);
    Mix_Volume(channel, mixerVolumeOf(volume));
    const bool started = Mix_PlayChannel(channel, asset->sound, looped ? -1 : 0) == channel;
    slot->channel = started ? channel : NoMixerChannel;
    if (started) {
        slot->paused = paused;
        if (paused) {
            Mix_Pause(channel);
        }
        slot->looping = looped;
        slot->volume = volume;
    }
    slot->group = group;
    return slot;
}

bool AudioManager::isSlotPlaying(const ChannelSlot* slot) const
{
    return systemOpen && slot != nullptr && slot->channel != NoMixerChannel &&
           Mix_Playing(slot->channel) != 0;
}

float AudioManager::groupVolume(int32_t group) const
{
    const auto found = groupVolumes.find(group);
    return found == groupVolumes.end() ? 1.0f : found->second;
}

void AudioManager::setGroupVolume(int32_t group, float volume)
{
    // Written so that NaN, too, becomes silence.
    const float clamped = volume > 1.0f ? 1.0f : (volume > 0.0f ? volume : 0.0f);
    const int mixerVolume = mixerVolumeOf(clamped);
    groupVolumes[group] = clamped;
    for (ChannelSlot* slot : playingSlots) {
        if (slot->group == group && slot->channel != NoMixerChannel) {
            slot->volume = clamped;
            Mix_Volume(slot->channel, mixerVolume);
        }
    }
}

void AudioManager::stopAll()
{
    if (!systemOpen) {
        return;
    }
    while (!playingSlots.empty()) {
        ChannelSlot* slot = playingSlots.back();
        if (slot->channel != NoMixerChannel) {
            Mix_HaltChannel(slot->channel);
        }
        freeSlots.push_back(slot);
        playingSlots.pop_back();
    }
}

void AudioManager::update()
{
    if (!systemOpen) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < playingSlots.size(); ++i) {
        ChannelSlot* slot = playingSlots[i];
        if (isSlotPlaying(slot)) {
            playingSlots[kept++] = slot;
        } else {
            freeSlots.push_back(slot);
        }
    }
    playingSlots.resize(kept);
}

int AudioManager::mixerChannelOf(const ChannelSlot* slot) const
{
    return static_cast<int>(slot - channelSlots.data());
}
