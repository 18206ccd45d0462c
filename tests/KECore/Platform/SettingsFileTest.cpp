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
        PlatformSetIdentity("KILN_", nullptr, nullptr, nullptr, nullptr, name.c_str());
    }
    ~SettingsFolder()
    {
        std::string file = path("settings.ini");
        std::remove(file.c_str());
        std::remove((file + ".new").c_str());
        rmdir(file.substr(0, file.size() - std::string("settings.ini").size()).c_str());
#ifndef _WIN32
        rmdir(base.c_str());
        unsetenv("XDG_CONFIG_HOME");
#endif
        PlatformSetIdentity(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    std::string path(const char* fileName) const
    {
        char out[4096];
        return PlatformSettingsPath(fileName, out, sizeof(out)) ? out : "";
    }
};

std::string Read(const char* fileName)
{
    char text[256];
    size_t length = 0;
    PlatformSettingsResult result = PlatformReadSettings(fileName, text, sizeof(text), &length);
    return result == PlatformSettingsRead ? std::string(text, length) : "(not read)";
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
        EXPECT_TRUE(PlatformWriteSettings("settings.ini", c.saved, std::string(c.saved).size()));
        EXPECT_EQ(Read("settings.ini"), c.saved);
        EXPECT_FALSE(Exists(folder.path("settings.ini") + ".new")) << "the temporary file is left";
    }
}

}  // namespace
