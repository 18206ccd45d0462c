// The settings files as the platform layer writes them: every save replaces the file whole, a
// file that was already there and a damaged one included, and the next start reads the last save.

#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings folder of the test's own: on Linux under a scratch XDG_CONFIG_HOME, on Windows a
// folder of its own name in %APPDATA%. Removed at the end.
struct SettingsFolder {
    std::string name = "KilnSettingsTest-" + std::to_string(getpid());
    std::string base;

    SettingsFolder()
    {
#ifndef _WIN32
        char pattern[] = "/tmp/kiln-settings-XXXXXX";
        base = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", base.c_str(), 1);
#endif
        SetGameIdentity({"KILN_", nullptr, nullptr, nullptr, nullptr, name.c_str(), nullptr});
    }
    ~SettingsFolder()
    {
        std::string file = path("settings.ini");
        std::remove(file.c_str());
        std::remove((file + ".new").c_str());
        rmdir(path("folder.ini").c_str());
        rmdir(file.substr(0, file.size() - std::string("settings.ini").size()).c_str());
#ifndef _WIN32
        rmdir(base.c_str());
        unsetenv("XDG_CONFIG_HOME");
#endif
        SetGameIdentity({});
    }
    std::string path(const char* fileName) const
    {
        char out[4096];
        return SettingsFilePath(fileName, out, sizeof(out)) ? out : "";
    }
};

std::string Read(const char* fileName)
{
    char text[256];
    size_t length = 0;
    SettingsFileResult result = ReadSettingsFile(fileName, text, sizeof(text), &length);
    return result == SettingsFileRead ? std::string(text, length) : "(not read)";
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

TEST(SettingsFile, EverySaveReplacesTheFileAndTheNextStartReadsTheLast)
{
    SettingsFolder folder;
    ASSERT_FALSE(folder.path("settings.ini").empty());
    struct Case {
        const char* before;  // what the file holds before the save, written as is; null: left alone
        const char* saved;
    };
    const Case cases[] = {
        {nullptr, "fullscreen = false\n"},
        {nullptr, "fullscreen = true\n"},
        {nullptr, "fullscreen = true\nmusic_volume = 3\n"},
        {"fullscreen = \xff\xfe\x00 damaged", "fullscreen = false\n"},
        {"", "vsync = true\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        if (c.before != nullptr) {
            FILE* file = std::fopen(folder.path("settings.ini").c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fputs(c.before, file);
            std::fclose(file);
        }
        EXPECT_TRUE(WriteSettingsFile("settings.ini", c.saved, std::string(c.saved).size()));
        EXPECT_EQ(Read("settings.ini"), c.saved);
        EXPECT_FALSE(Exists(folder.path("settings.ini") + ".new")) << "the temporary file is left";
    }
}

// A file that cannot be read whole keeps nothing of it, and says whether it was missing, too large
// or no file at all.
TEST(SettingsFile, AFileThatCannotBeReadWholeSaysWhy)
{
    SettingsFolder folder;
    ASSERT_TRUE(WriteSettingsFile("settings.ini", "music=5\n", 8));
    ASSERT_EQ(mkdir(folder.path("folder.ini").c_str(), 0700), 0);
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
        char text[64];
        size_t length = 99;
        EXPECT_EQ(ReadSettingsFile(c.name, text, c.capacity, &length), c.result) << c.what;
        EXPECT_EQ(length, c.result == SettingsFileRead ? 8u : 0u) << c.what;
    }
}

}  // namespace
