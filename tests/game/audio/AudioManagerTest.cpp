/*
 * Runs the sound manager on SDL's silent driver against sound files written by the tests. The
 * fixture writes two tones, initialises the manager and loads both, so a test starts with two
 * cached sounds and a full pool of 100 free slots. A played sound moves a slot from the free list
 * to the playing list. When it ends, isSlotPlaying says so at once, but the slot goes back only in
 * update(). Much of what is checked rests on the order of these two lists, because the next play
 * takes the last free slot.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "SoundFiles.h"
#include "audio/AudioManager.h"
#include "audio/SoundFile.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Sounds end in real time on the silent output too; this polls for it, bounded.
bool waitUntil(const std::function<bool()>& done, double seconds = 20.0)
{
    // The steady clock is immune to changes of the system time. The condition is tested before the
    // deadline, so it is asked at least once even with a limit of 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Members are destroyed in reverse order, so the manager goes before the folder holding its files.
// The two asset pointers belong to the manager: releaseSound ends their life, and a test must not
// read through them afterwards.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to precede initialize(), where the audio driver is chosen; the last argument
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(files.ok());
        ASSERT_TRUE(files.writeTone("short.wav", 0.05));
        ASSERT_TRUE(files.writeTone("loop.wav", 0.2));
        ASSERT_TRUE(audio.initialize());
        shortSound = audio.loadSound(files.gamePath("short.wav").c_str());
        loopSound = audio.loadSound(files.gamePath("loop.wav").c_str());
        ASSERT_NE(shortSound, nullptr);
        ASSERT_NE(loopSound, nullptr);
    }

    SoundFolder files;
    AudioManager audio;
    SoundAsset* shortSound = nullptr;
    SoundAsset* loopSound = nullptr;
};

TEST_F(AudioManagerTest, LoadsEachFileOnceUntilReleased)
{
    ASSERT_TRUE(files.writeTone("beep.wav", 0.05));
    const std::string name = files.gamePath("beep.wav");
    SoundAsset* first = audio.loadSound(name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fileName, name);
    EXPECT_EQ(audio.loadSound(name.c_str()), first);
    EXPECT_EQ(audio.getSoundCount(), 3u);

    // Served from the cache: the file is not read again.
    std::remove(files.nativePath("beep.wav").c_str());
    EXPECT_EQ(audio.loadSound(name.c_str()), first);

    // One release undoes several loads: the asset was handed out three times, and there is no
    // count of users.
    audio.releaseSound(first);
    EXPECT_EQ(audio.getSoundCount(), 2u);
    audio.releaseSound(first);  // already released: ignored, never read
    audio.releaseSound(nullptr);
    EXPECT_EQ(audio.getSoundCount(), 2u);

    // After the release the name is read from disk again, so the missing file shows.
    EXPECT_EQ(audio.loadSound(name.c_str()), nullptr);
    // A failed load leaves no entry behind, so the same name can succeed once the file is back.
    EXPECT_EQ(audio.getSoundCount(), 2u);
    ASSERT_TRUE(files.writeTone("beep.wav", 0.05));
    SoundAsset* reloaded = audio.loadSound(name.c_str());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(audio.getSoundCount(), 3u);
    EXPECT_EQ(audio.loadSound(name.c_str()), reloaded);
}

TEST_F(AudioManagerTest, LoadsWavAndMp3WholeAndRejectsBadFiles)
{
    // Long enough to be still playing when asked right after the start, even on a loaded machine.
    ASSERT_TRUE(files.writeTone("tone.wav", 0.5));
    // scripts/install-deps.sh installs the lame encoder; without it the MP3 row is left out.
    const bool haveMp3 = files.encodeMp3("tone.wav", "tone.mp3");
    // Thirty bytes end in the middle of a WAV header, which takes 44 in its plain form, so cut.wav
    // begins like a sound and breaks off before any samples.
    std::string wavBytes;
    {
        std::FILE* wav = std::fopen(files.nativePath("tone.wav").c_str(), "rb");
        ASSERT_NE(wav, nullptr);
        char header[30];
        ASSERT_EQ(std::fread(header, 1, sizeof header, wav), sizeof header);
        std::fclose(wav);
        wavBytes.assign(header, sizeof header);
    }
    ASSERT_TRUE(files.writeBytes("empty.wav", ""));
    ASSERT_TRUE(files.writeBytes("text.mp3", "ID3 but nothing of a sound follows"));
    ASSERT_TRUE(files.writeBytes("cut.wav", wavBytes));

    const struct {
        const char* name;
        bool loads;
    } cases[] = {
        {"tone.wav", true},  {"tone.mp3", true}, {"empty.wav", false},
        {"text.mp3", false}, {"cut.wav", false}, {"missing.wav", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!haveMp3 && std::string(c.name) == "tone.mp3") {
            continue;
        }
        SoundAsset* sound = audio.loadSound(files.gamePath(c.name).c_str());
        EXPECT_EQ(sound != nullptr, c.loads);
        if (sound != nullptr) {
            // Decoded whole: it plays and ends by itself.
            ChannelSlot* slot = audio.playOnce(sound, false, EffectsGroup);
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(audio.isSlotPlaying(slot));
            EXPECT_TRUE(waitUntil([&] { return !audio.isSlotPlaying(slot); }));
        }
    }
    // Two sounds from the fixture plus tone.wav, and tone.mp3 if it could be made; the rejected
    // files add nothing.
    EXPECT_EQ(audio.getSoundCount(), haveMp3 ? 4u : 3u);
    const size_t freeBefore = audio.getFreeSlots().size();
    // A null sound is turned down before a slot is taken, as the unchanged free list shows.
    EXPECT_EQ(audio.playOnce(nullptr, false, EffectsGroup), nullptr);
    EXPECT_EQ(audio.getFreeSlots().size(), freeBefore);
    if (!haveMp3) {
        GTEST_SKIP() << "the lame encoder is not installed: MP3 loading went untested";
    }
}

// A PCM WAV of silence with the given format chunk and data bytes.
std::string wavOf(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes)
{
    std::string bytes;
    // Writes the low byte first, as WAV demands: put(22050, 4), which is 0x5622, gives 22 56 00
    // 00.
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    // The RIFF size leaves out the first eight bytes: 44 bytes of header less 8 make 36.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: 8000 Hz with 2 channels of 8 bits gives 16000 and 2.
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    bytes += "data";
    // This length sits at offset 40, where the lying_length case overwrites it.
    put(dataBytes, 4);
    bytes.append(dataBytes, '\0');
    return bytes;
}

// The library believes a WAV's header: a 2 Hz rate in a 35 KB file would be resampled into 2 GB.
// A header outside sane bounds is refused before decoding, and standard error names the file and
// the reason.
TEST_F(AudioManagerTest, RefusesInsaneWavHeadersSayingWhichAndWhy)
{
    // The explicit lengths 4 and 20 keep the zero bytes, at which a plain literal would be cut
    // off. Read low byte first, 00 00 00 48 is 0x48000000, the 1207959552 that the message must
    // name, while 800 bytes follow.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;  // null: it loads
    } cases[] = {
        {"sane.wav", wavOf(8000, 2, 8, 4000), nullptr},
        {"two_hertz.wav", wavOf(2, 1, 16, 4000), "sample rate of 2 Hz"},
        {"fast.wav", wavOf(400000, 1, 16, 4000), "sample rate of 400000 Hz"},
        {"no_channels.wav", wavOf(22050, 0, 16, 4000), "0 channels"},
        {"many_channels.wav", wavOf(22050, 200, 16, 4000), "200 channels"},
        {"one_bit.wav", wavOf(22050, 1, 1, 4000), "1 bits"},
        {"wide.wav", wavOf(22050, 1, 48, 4000), "48 bits"},
        {"no_format.wav", std::string("RIFF\x04\0\0\0WAVEdata\0\0\0\0", 20), "no format chunk"},
        // The library allocated a data chunk's claimed length (1.2 GB for a 900-byte file) before reading.
        {"lying_length.wav", wavOf(8000, 1, 8, 800).replace(40, 4, "\x00\x00\x00\x48", 4),
         "\"data\" chunk claims 1207959552 bytes"},
        {"ogg.wav", std::string("OggS and then nothing"), "neither a WAV nor an MP3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(files.writeBytes(c.name, c.bytes));
        // Captured round the load alone, so that what is compared is the manager's output and
        // nothing printed by the test.
        testing::internal::CaptureStderr();
        SoundAsset* sound = audio.loadSound(files.gamePath(c.name).c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.why == nullptr) {
            EXPECT_NE(sound, nullptr);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(sound, nullptr);
            EXPECT_NE(said.find(c.name), std::string::npos) << said;
            EXPECT_NE(said.find(c.why), std::string::npos) << said;
        }
    }
}

#ifndef _WIN32
// A sound file linked to /dev/zero grew the game to 16 GB, and a FIFO in its place froze it: the
// file is read only when it is a regular file within the bound, and never waited on.
TEST_F(AudioManagerTest, RefusesDevicesFifosAndHugeFilesAtOnce)
{
    ASSERT_EQ(symlink("/dev/zero", files.nativePath("zero.wav").c_str()), 0);
    ASSERT_EQ(mkfifo(files.nativePath("fifo.wav").c_str(), 0600), 0);
    {
        std::FILE* huge = std::fopen(files.nativePath("huge.wav").c_str(), "wb");
        ASSERT_NE(huge, nullptr);
        const std::string header = wavOf(44100, 2, 16, 0);
        std::fwrite(header.data(), 1, header.size(), huge);
        // Stretching the file leaves a hole instead of writing data, so on common file systems it
        // costs almost no disk space. One byte past the limit is the smallest size that must be
        // refused.
        ASSERT_EQ(ftruncate(fileno(huge), static_cast<off_t>(SoundFileMaxBytes) + 1), 0);
        std::fclose(huge);
    }
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"zero.wav", "not a regular file"},
        {"fifo.wav", "not a regular file"},
        {"huge.wav", "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        EXPECT_EQ(audio.loadSound(files.gamePath(c.name).c_str()), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        // /dev/zero has no end, so a reader that went on until the end of the file would show up
        // as time spent here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_NE(said.find(c.name), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
    }
}
#endif

TEST_F(AudioManagerTest, GroupVolumeIsClampedAndStaysInItsGroup)
{
    ChannelSlot* music = audio.playLooped(loopSound, false, MusicGroup);
    ChannelSlot* effect = audio.playLooped(loopSound, false, EffectsGroup);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);

    const struct {
        float set;
        float expected;
    } cases[] = {
        {1.7f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f},
        {1.0f, 1.0f}, {0.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setGroupVolume(EffectsGroup, c.set);
        // Setting a group reaches slots already playing. Values are clamped to 0 to 1, with NaN
        // taken as 0; NaN compares false with everything, so a naive clamp would let it through.
        EXPECT_EQ(effect->volume, c.expected);
        EXPECT_EQ(music->volume, 1.0f);
    }
    audio.setGroupVolume(MusicGroup, 0.5f);
    EXPECT_EQ(music->volume, 0.5f);
    // Still 0 from the NaN that ended the list above.
    EXPECT_EQ(effect->volume, 0.0f);

    // A sound starts at the volume last set for its group, and at 1 in a group never set.
    const struct {
        int32_t group;
        float expected;
    } later[] = {{MusicGroup, 0.5f}, {EffectsGroup, 0.0f}, {7, 1.0f}};
    for (const auto& c : later) {
        SCOPED_TRACE(c.group);
        ChannelSlot* slot = audio.playLooped(loopSound, false, c.group);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->volume, c.expected);
    }
    // A second initialisation forgets the group volumes.
    ASSERT_TRUE(audio.initialize());
    ChannelSlot* fresh = audio.playLooped(loopSound, false, EffectsGroup);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->volume, 1.0f);
}

TEST_F(AudioManagerTest, PoolRunsOutAtOneHundredAndFinishedSlotsReturnInOnePass)
{
    EXPECT_EQ(audio.getChannelCount(), 100);
    ASSERT_EQ(audio.getFreeSlots().size(), 100u);
    ChannelSlot* music = audio.playLooped(loopSound, false, MusicGroup);
    ASSERT_NE(music, nullptr);
    std::vector<ChannelSlot*> effects;
    // The music and 99 effects use up the pool. The early effects may have ended by the last play,
    // yet their slots stay taken because update() has not run.
    for (int i = 0; i < 99; ++i) {
        ChannelSlot* slot = audio.playOnce(shortSound, false, EffectsGroup);
        ASSERT_NE(slot, nullptr) << "play " << i;
        effects.push_back(slot);
    }
    EXPECT_TRUE(audio.getFreeSlots().empty());
    // A full pool refuses a new sound instead of cutting off an old one.
    EXPECT_EQ(audio.playOnce(shortSound, false, EffectsGroup), nullptr);
    EXPECT_EQ(audio.playLooped(loopSound, false, MusicGroup), nullptr);
    ASSERT_EQ(audio.getPlayingSlots().size(), 100u);
    EXPECT_EQ(audio.getPlayingSlots().front(), music);

    ASSERT_TRUE(waitUntil([&] {
        for (ChannelSlot* slot : effects) {
            if (audio.isSlotPlaying(slot)) {
                return false;
            }
        }
        return true;
    }));
    audio.update();

    // Every ended sound comes back in the one pass, in the order they were started;
    // the looping music keeps its slot.
    EXPECT_EQ(audio.getFreeSlots(), effects);
    EXPECT_EQ(audio.getPlayingSlots(), std::vector<ChannelSlot*>{music});
    EXPECT_TRUE(audio.isSlotPlaying(music));
    // Plays take from the back of the free list, so the slot started last is used again first.
    EXPECT_EQ(audio.playOnce(shortSound, false, EffectsGroup), effects.back());
}

TEST_F(AudioManagerTest, StopAllFreesEverySlotAndReuseStartsWithTheEarliestStopped)
{
    ChannelSlot* first = audio.playLooped(loopSound, false, MusicGroup);
    ChannelSlot* second = audio.playLooped(loopSound, false, EffectsGroup);
    ChannelSlot* third = audio.playOnce(shortSound, false, EffectsGroup);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);

    // Unlike update(), this hands the slots back so that the earliest started ends up at the back
    // of the free list and is taken first.
    audio.stopAll();
    EXPECT_TRUE(audio.getPlayingSlots().empty());
    ASSERT_EQ(audio.getFreeSlots().size(), 100u);
    for (ChannelSlot* slot : {first, second, third}) {
        EXPECT_FALSE(audio.isSlotPlaying(slot));
    }
    EXPECT_TRUE(first->looping) << "stopping leaves the slot's fields as they were";

    EXPECT_EQ(audio.playOnce(shortSound, false, EffectsGroup), first);
    EXPECT_EQ(audio.playOnce(shortSound, false, EffectsGroup), second);
    EXPECT_EQ(audio.playOnce(shortSound, false, EffectsGroup), third);
}

TEST_F(AudioManagerTest, ASlotAnswersOnlyForItsOwnSound)
{
    // The sounds that must outlast the test's own steps are long ones.
    ASSERT_TRUE(files.writeTone("long.wav", 10.0));
    SoundAsset* longSound = audio.loadSound(files.gamePath("long.wav").c_str());
    ASSERT_NE(longSound, nullptr);
    ChannelSlot* ended = audio.playOnce(shortSound, false, EffectsGroup);
    ChannelSlot* paused = audio.playOnce(longSound, true, EffectsGroup);
    ASSERT_NE(ended, nullptr);
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(ended->looping);
    EXPECT_FALSE(ended->paused);
    EXPECT_TRUE(paused->paused);
    // Ended but not yet collected: without update() the slot is still on the playing list, which
    // is the state the next plays must cope with.
    ASSERT_TRUE(waitUntil([&] { return !audio.isSlotPlaying(ended); }));

    // New sounds before any update take other slots and other channels.
    ChannelSlot* music = audio.playLooped(loopSound, false, MusicGroup);
    ChannelSlot* effect = audio.playOnce(longSound, false, EffectsGroup);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(music->looping);
    EXPECT_EQ(music->group, MusicGroup);
    // New sounds are running now, and the ended slot must not take one of them for its own.
    EXPECT_FALSE(audio.isSlotPlaying(ended));
    EXPECT_TRUE(audio.isSlotPlaying(music));

    // A sound started paused has not ended, however long it waits.
    EXPECT_TRUE(audio.isSlotPlaying(paused));
    audio.update();
    const auto& playing = audio.getPlayingSlots();
    // update() drops the ended slot and keeps the others in their starting order; a waiting paused
    // sound counts as playing.
    EXPECT_EQ(playing, (std::vector<ChannelSlot*>{paused, music, effect}));
    EXPECT_FALSE(audio.isSlotPlaying(nullptr));
}

TEST_F(AudioManagerTest, ReleasingASoundStopsItAndFreesItsLoopingSlot)
{
    ChannelSlot* released = audio.playLooped(loopSound, false, MusicGroup);
    ChannelSlot* other = audio.playLooped(shortSound, false, EffectsGroup);
    ASSERT_NE(released, nullptr);
    ASSERT_NE(other, nullptr);
    audio.releaseSound(loopSound);
    // The slot stops answering at once, but its way back to the free list waits for update(). The
    // other slot plays a different asset and goes on.
    EXPECT_FALSE(audio.isSlotPlaying(released));
    EXPECT_TRUE(audio.isSlotPlaying(other));
    audio.update();
    EXPECT_EQ(audio.getPlayingSlots(), std::vector<ChannelSlot*>{other});
    EXPECT_EQ(audio.getFreeSlots().back(), released);
}

TEST_F(AudioManagerTest, InitialisingAgainRefillsThePoolAndKeepsTheSounds)
{
    ChannelSlot* before = audio.playLooped(loopSound, false, MusicGroup);
    ASSERT_NE(before, nullptr);
    // The one play took its slot from the back, so putting it there again rebuilds the order of a
    // fresh pool without naming slots.
    const std::vector<ChannelSlot*> freshOrder = [&] {
        std::vector<ChannelSlot*> order = audio.getFreeSlots();
        order.push_back(before);
        return order;
    }();

    ASSERT_TRUE(audio.initialize());
    EXPECT_TRUE(audio.getPlayingSlots().empty());
    EXPECT_EQ(audio.getFreeSlots(), freshOrder);
    EXPECT_FALSE(audio.isSlotPlaying(before));
    EXPECT_EQ(before->group, -1) << "slots start over with their first values";

    // The asset pointers survive a second initialisation, so their holders need not load again.
    EXPECT_EQ(audio.loadSound(files.gamePath("loop.wav").c_str()), loopSound);
    ChannelSlot* after = audio.playLooped(loopSound, false, MusicGroup);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(audio.isSlotPlaying(after));
}

// Without the fixture, whose SetUp would initialise the manager. Calls have to return null or do
// nothing rather than touch a device that was not opened.
TEST(AudioManagerBeforeInitialisation, DoesNothing)
{
    SoundFolder files;
    ASSERT_TRUE(files.writeTone("tone.wav", 0.05));
    AudioManager audio;
    EXPECT_FALSE(audio.isInitialized());
    EXPECT_EQ(audio.getChannelCount(), 100);
    EXPECT_EQ(audio.loadSound(files.gamePath("tone.wav").c_str()), nullptr);
    // An asset on the stack that the manager did not hand out: releaseSound must leave it alone,
    // as deleting it would be an error.
    SoundAsset unowned;
    EXPECT_EQ(audio.playOnce(&unowned, false, EffectsGroup), nullptr);
    EXPECT_EQ(audio.playLooped(&unowned, false, MusicGroup), nullptr);
    audio.setGroupVolume(MusicGroup, 0.5f);
    audio.update();
    audio.stopAll();
    audio.releaseSound(&unowned);
    EXPECT_TRUE(audio.getFreeSlots().empty());
    EXPECT_TRUE(audio.getPlayingSlots().empty());
    EXPECT_EQ(audio.getSoundCount(), 0u);
}

}  // namespace
