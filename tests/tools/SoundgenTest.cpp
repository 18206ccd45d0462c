// The sound generator reproduces every committed sound exactly, so any sound can be remade.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Soundgen, RemakesTheCommittedSoundsByteForByte)
{
    char dir[] = "/tmp/beatmire_soundgen_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string command =
        std::string(BEATMIRE_BINARY_DIR) + "/tools/soundgen/soundgen --mp3 " + dir + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The menu music is compared as the MP3 the master encodes to: lame at fixed settings gives
    // the same bytes for the same master.
    const char* files[] = {"Pickup_GemBells142.wav",  "Male14_Hurt12.wav",           "Female_Hurt08.wav",
                           "Pickup_GuitarRiff13.wav", "Squish_Wet_FleshBlood18.wav", "Squish_WetSlime6.wav",
                           "Pickup_GuitarRiff01.wav", "Pickup_GuitarRiff05.wav",     "Loop_Beatmire.wav",
                           "Menu_Music.mp3"};
    for (const char* file : files) {
        const std::vector<char> made = readBytes(std::string(dir) + "/" + file);
        const std::vector<char> committed = readBytes(std::string("data/Sounds/") + file);
        EXPECT_FALSE(made.empty()) << file;
        EXPECT_EQ(made.size(), committed.size()) << file;
        size_t differ = 0;
        while (differ < made.size() && differ < committed.size() && made[differ] == committed[differ]) {
            ++differ;
        }
        EXPECT_TRUE(made == committed) << file << " differs from byte " << differ;
        std::remove((std::string(dir) + "/" + file).c_str());
    }
    EXPECT_EQ(access((std::string(dir) + "/Menu_Music.wav").c_str(), F_OK), -1) << "the master is removed";
    rmdir(dir);
}

}  // namespace
