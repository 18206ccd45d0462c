#include "KEServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings files of a game of its own, one for each test, as the tests run side by side.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game =
            std::string("kiln-settings-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        SetGameIdentity({nullptr, nullptr, nullptr, nullptr, nullptr, game.c_str()});
    }
    void TearDown() override
    {
        std::remove(Path("settings.ini").c_str());
        rmdir(Path("folder.ini").c_str());
        SetGameIdentity({});
    }

    static std::string Path(const char* name)
    {
        char path[4096];
        return SettingsFilePath(name, path, sizeof(path)) ? path : "";
    }

    std::string game;

    static bool Write(const char* text) { return WriteSettingsFile("settings.ini", text, std::strlen(text)); }

    static SettingsFileResult Read(const char* name, size_t capacity, std::string* text)
    {
        char buffer[64];
        size_t length = 0;
        SettingsFileResult result = ReadSettingsFile(name, buffer, capacity, &length);
        text->assign(buffer, length);
        return result;
    }
};

// A shorter text over a longer one leaves nothing of the longer; the second write replaces a file
// that is there, which a plain rename does not do on every system.
TEST_F(SettingsFileTest, EachWriteReplacesTheWholeFile)
{
    const char* texts[] = {"fullscreen=1\nmusic=80\n", "music=5\n"};
    for (const char* written : texts) {
        ASSERT_TRUE(Write(written));
        std::string text;
        EXPECT_EQ(Read("settings.ini", 64, &text), SettingsFileRead);
        EXPECT_EQ(text, written);
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadWholeSaysWhy)
{
    ASSERT_TRUE(Write("music=5\n"));
    ASSERT_EQ(mkdir(Path("folder.ini").c_str(), 0700), 0);
    const struct {
        const char* what;
        const char* name;
        size_t capacity;
        SettingsFileResult result;
    } cases[] = {
        {"no such file", "missing.ini", 64, SettingsFileMissing},
        {"one byte more than the capacity", "settings.ini", 7, SettingsFileTooLarge},
        {"exactly the capacity", "settings.ini", 8, SettingsFileRead},
        {"a folder under the name", "folder.ini", 64, SettingsFileUnreadable},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(Read(c.name, c.capacity, &text), c.result) << c.what;
        EXPECT_EQ(text.empty(), c.result != SettingsFileRead) << c.what;
    }
}

}  // namespace
