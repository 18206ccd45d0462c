#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the checks in a fresh folder, with or without a data folder in it.
class NativePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
        char pattern[] = "/tmp/beatmire-paths-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(saved), 0);
        rmdir((folder + "/data").c_str());
        rmdir(folder.c_str());
    }

    static std::string Native(const char* path)
    {
        char out[PATH_MAX];
        return PlatformNativePath(path, out, sizeof(out)) ? out : "<false>";
    }

    char saved[PATH_MAX];
    std::string folder;
};

TEST_F(NativePathTest, GamePathsBecomeNativeRelativePaths)
{
    ASSERT_EQ(mkdir("data", 0700), 0);
    EXPECT_EQ(Native(".\\data\\Icons\\cursor2.png"), "data/Icons/cursor2.png");
    EXPECT_EQ(Native("data\\Sounds\\Menu_Music.mp3"), "data/Sounds/Menu_Music.mp3");
    EXPECT_EQ(Native(".\\data\\Animation Data\\alex_anim"), "data/Animation Data/alex_anim");
    EXPECT_EQ(Native("./data/newlayout.txt"), "data/newlayout.txt");
    EXPECT_EQ(Native("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(Native(""), "");
}

TEST_F(NativePathTest, AProgramInTheBuildTreeFallsBackOnTheSourceTreesData)
{
    // Neither this folder nor the test program's folder (nor ../share/beatmire beside it) holds
    // data/, so the source tree the program was built from is used.
    EXPECT_EQ(Native(".\\data\\FavIcon.ico"), BEATMIRE_SOURCE_DIR "/data/FavIcon.ico");
    EXPECT_EQ(Native("/etc/hostname"), "/etc/hostname");
}

TEST_F(NativePathTest, ARefusedBufferIsTooSmallByOne)
{
    ASSERT_EQ(mkdir("data", 0700), 0);
    const char* path = ".\\data\\a.png";  // "data/a.png": 10 characters and the terminator
    char out[11];
    EXPECT_TRUE(PlatformNativePath(path, out, 11));
    EXPECT_STREQ(out, "data/a.png");
    EXPECT_FALSE(PlatformNativePath(path, out, 10));
    EXPECT_FALSE(PlatformNativePath(nullptr, out, sizeof(out)));
    EXPECT_FALSE(PlatformNativePath(path, nullptr, 10));
}

}  // namespace
