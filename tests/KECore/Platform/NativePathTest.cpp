#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
        SetGameIdentity({"KILN_", "data", "../share/beatmire", BEATMIRE_BINARY_DIR, BEATMIRE_SOURCE_DIR,
                         nullptr, nullptr});
    }
    void TearDown() override
    {
        SetGameIdentity({});
        EXPECT_EQ(chdir(saved), 0);
        rmdir((folder + "/data").c_str());
        rmdir(folder.c_str());
    }

    static std::string Native(const char* path)
    {
        char out[PATH_MAX];
        return DataFileNativePath(path, out, sizeof(out)) ? out : "<false>";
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

// A data folder is the game's only when it holds the game's files: a folder of that common name
// in the working folder without them is passed over for the next place.
TEST_F(NativePathTest, AStrayDataFolderWithoutTheGamesFilesIsPassedOver)
{
    const char* const marks[] = {"newlayout.txt", "Icons/cursor2.png", nullptr};
    PlatformSetDataFolderMarks(marks);
    ASSERT_EQ(mkdir("data", 0700), 0);
    ASSERT_EQ(mkdir("data/Icons", 0700), 0);
    std::fclose(std::fopen("data/newlayout.txt", "wb"));
    EXPECT_EQ(Native(".\\data\\FavIcon.ico"), BEATMIRE_SOURCE_DIR "/data/FavIcon.ico");
    ASSERT_EQ(mkdir("data/Icons/cursor2.png", 0700), 0);
    EXPECT_EQ(Native(".\\data\\FavIcon.ico"), BEATMIRE_SOURCE_DIR "/data/FavIcon.ico")
        << "a folder is no file";
    rmdir("data/Icons/cursor2.png");
    std::fclose(std::fopen("data/Icons/cursor2.png", "wb"));
    EXPECT_EQ(Native(".\\data\\FavIcon.ico"), "data/FavIcon.ico");
    unlink("data/Icons/cursor2.png");
    unlink("data/newlayout.txt");
    rmdir("data/Icons");
}

TEST_F(NativePathTest, ARefusedBufferIsTooSmallByOne)
{
    ASSERT_EQ(mkdir("data", 0700), 0);
    const char* path = ".\\data\\a.png";  // "data/a.png": 10 characters and the terminator
    char out[11];
    EXPECT_TRUE(DataFileNativePath(path, out, 11));
    EXPECT_STREQ(out, "data/a.png");
    EXPECT_FALSE(DataFileNativePath(path, out, 10));
    EXPECT_FALSE(DataFileNativePath(nullptr, out, sizeof(out)));
    EXPECT_FALSE(DataFileNativePath(path, nullptr, 10));
}

TEST_F(NativePathTest, TheDataFolderAndTheVariablesAreTheGamesOwn)
{
    // The data folder is found by the game's name for it, here in the "source tree" only.
    ASSERT_EQ(mkdir("assets", 0700), 0);
    ASSERT_EQ(mkdir("elsewhere", 0700), 0);
    ASSERT_EQ(chdir("elsewhere"), 0);
    SetGameIdentity({"KILNTEST_", "assets", nullptr, BEATMIRE_BINARY_DIR, folder.c_str(), nullptr, nullptr});
    EXPECT_EQ(Native(".\\assets\\a.png"), folder + "/assets/a.png");
    setenv("KILNTEST_SOME_SETTING", "on", 1);
    ASSERT_NE(PlatformGetVariable("SOME_SETTING"), nullptr);
    EXPECT_STREQ(PlatformGetVariable("SOME_SETTING"), "on");
    EXPECT_EQ(PlatformGetVariable("OTHER_SETTING"), nullptr);
    unsetenv("KILNTEST_SOME_SETTING");
    ASSERT_EQ(chdir(".."), 0);
    rmdir("elsewhere");
    rmdir("assets");
}

// A whole file up to the bound, and nothing of a file past it, of a folder, of a device without
// end or of a FIFO, which is refused at once rather than waited on until somebody writes to it;
// a refusal says why.
TEST_F(NativePathTest, AFileIsReadWholeOnlyWhenItIsARegularFileWithinTheBound)
{
    const auto write = [](const char* path, size_t size) {
        std::FILE* file = std::fopen(path, "wb");
        ASSERT_NE(file, nullptr);
        for (size_t i = 0; i < size; ++i) {
            std::fputc(static_cast<int>('a' + i % 26), file);
        }
        std::fclose(file);
    };
    write("empty", 0);
    write("small", 100);
    write("large", 70000);
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0700), 0);
    ASSERT_EQ(symlink("loop", "loop"), 0);

    struct Case {
        const char* path;
        size_t maxBytes;
        bool read;
        size_t size;
        const char* says;
    };
    const Case cases[] = {
        {"empty", 10, true, 0, ""},
        {"small", 100, true, 100, ""},
        {"small", 99, false, 0, "larger than 99 bytes"},
        {"large", 70000, true, 70000, ""},
        {"large", 69999, false, 0, "larger than 69999 bytes"},
        {"fifo", 100, false, 0, "not a regular file"},
        {"folder", 100, false, 0, "not a regular file"},
        {"/dev/zero", 100, false, 0, "not a regular file"},
        {"loop", 100, false, 0, "Too many levels of symbolic links"},
        {"missing", 100, false, 0, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.maxBytes));
        std::vector<uint8_t> bytes(3, 'x');
        EXPECT_EQ(PlatformReadFile(c.path, c.maxBytes, &bytes), c.read);
        if (!c.read) {
            EXPECT_NE(std::string(SystemLastError()).find(c.says), std::string::npos) << SystemLastError();
        }
        ASSERT_EQ(bytes.size(), c.size);
        if (c.size > 0) {
            EXPECT_EQ(bytes.front(), 'a');
            EXPECT_EQ(bytes.back(), 'a' + (c.size - 1) % 26);
        }
    }
    for (const char* path : {"empty", "small", "large", "fifo", "loop"}) {
        unlink(path);
    }
    rmdir("folder");
}

}  // namespace
