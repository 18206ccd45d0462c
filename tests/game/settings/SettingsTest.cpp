// The options kept in settings.ini: read value by value, saved whole and atomically, and ignored
// by a replay.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EngineHarness.h"
#include "GameIdentity.h"
#include "KEGraphicsOGL.h"
#include "Platform/Platform.h"
#include "objects/Camera.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

// A settings folder of the test's own, as XDG_CONFIG_HOME; removed at the end.
struct ConfigHome {
    std::string base;
    std::string folder;
    std::string savedHome;
    bool hadHome = false;

    ConfigHome()
    {
        applyGameIdentity();
        char pattern[] = "/tmp/beatmire-settings-XXXXXX";
        base = mkdtemp(pattern);
        folder = base + "/beatmire";
        mkdir(folder.c_str(), 0700);
        const char* home = std::getenv("XDG_CONFIG_HOME");
        hadHome = home != nullptr;
        savedHome = hadHome ? home : "";
        setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    }
    ~ConfigHome()
    {
        if (hadHome) {
            setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        std::system(("chmod -R u+w '" + base + "' 2>/dev/null; rm -rf '" + base + "'").c_str());
    }
    std::string file() const { return folder + "/settings.ini"; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string read() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

void resetOptions()
{
    settings.startInFullscreen = true;
    settings.fullscreenOn = false;
    settings.resolutionIndex = 0;
    settings.sfxEnabled = settings.musicEnabled = true;
    settings.sfxLevel = settings.musicLevel = 10;
    SetVSync(false);
}

std::string loadAndCaptureErrors()
{
    testing::internal::CaptureStderr();
    loadSettings();
    return testing::internal::GetCapturedStderr();
}

struct FileCase {
    const char* what;
    std::function<void(const ConfigHome&)> make;
    SettingsValues expected;
    const char* said;  // a part of the one line said, or "" for silence
};

SettingsValues with(std::function<void(SettingsValues&)> change)
{
    SettingsValues values;
    change(values);
    return values;
}

TEST(Settings, EachFileIsReadValueByValueAndWhatWasIgnoredIsSaid)
{
    EngineRun run;
    ASSERT_TRUE(run.started());
    const SettingsValues defaults;
    const FileCase cases[] = {
        {"missing", [](const ConfigHome&) {}, defaults, ""},
        {"empty", [](const ConfigHome& home) { home.write(""); }, defaults, ""},
        {"all good, with comments and CRLF",
         [](const ConfigHome& home) {
             home.write(
                 "# mine\r\nfullscreen = false\r\nvsync=true\r\n  resolution = 3  \r\neffects = false\r\n"
                 "effects_volume = 0\r\nmusic = false\r\nmusic_volume = 4");
         },
         with([](SettingsValues& v) {
             v.fullscreen = false, v.vsync = true, v.resolution = 3, v.sfx = false, v.sfxLevel = 0;
             v.music = false, v.musicLevel = 4;
         }),
         ""},
        {"garbage",
         [](const ConfigHome& home) {
             home.write(std::string("\x7f"
                                    "ELF\x01\x00\xff=\x02",
                                    10));
         },
         defaults, "line 1: not \"name = value\""},
        {"one bad value among good ones",
         [](const ConfigHome& home) {
             home.write("resolution = 2\nmusic_volume = eleven\neffects = false\n");
         },
         with([](SettingsValues& v) { v.resolution = 2, v.sfx = false; }),
         "line 2: music_volume not a whole number from 0 to 10"},
        {"out of range and unknown",
         [](const ConfigHome& home) {
             home.write(
                 "effects_volume = 11\nresolution = -1\nvsync = yes\nvolume = 3\nmusic_volume = 99999999999\n"
                 "fullscreen = 1\n");
         },
         defaults,
         "line 1: effects_volume not a whole number from 0 to 10; line 2: resolution not a whole number from "
         "0 "
         "to 3; line 3: vsync not true or false; line 4: volume no such option; 2 more"},
        {"10 MB", [](const ConfigHome& home) { home.write(std::string(10 << 20, 'x')); }, defaults,
         "is larger than 16384 bytes and was ignored"},
        {"a directory in its place", [](const ConfigHome& home) { mkdir(home.file().c_str(), 0700); },
         defaults, "could not be read and was ignored"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        c.make(home);
        resetOptions();
        std::string said = loadAndCaptureErrors();
        settings.fullscreenOn = settings.startInFullscreen;
        SettingsValues read = currentSettings();
        EXPECT_TRUE(read == c.expected) << formatSettings(read);
        if (c.said[0] == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find(home.file()), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
    resetOptions();
}

TEST(Settings, AChangeRewritesTheWholeFileWhichTheNextStartReads)
{
    EngineRun run;
    ASSERT_TRUE(run.started());
    ConfigHome home;
    home.write("music_volume = loud\nresolution = 1\n");
    resetOptions();
    loadAndCaptureErrors();
    settings.fullscreenOn = settings.startInFullscreen;
    saveSettingsWhenChanged();
    EXPECT_EQ(home.read(), "music_volume = loud\nresolution = 1\n") << "nothing changed, nothing written";

    settings.musicLevel = 3;
    saveSettingsWhenChanged();
    std::string saved = home.read();
    EXPECT_EQ(saved.find("loud"), std::string::npos) << saved;
    EXPECT_NE(saved.find("music_volume = 3\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("resolution = 1\n"), std::string::npos) << saved;

    resetOptions();
    EXPECT_EQ(loadAndCaptureErrors(), "");
    EXPECT_EQ(settings.musicLevel, 3);
    EXPECT_EQ(settings.resolutionIndex, 1);
    resetOptions();
}

TEST(Settings, AFolderThatCannotBeWrittenCostsOnlyTheSavingAndSaysSoOnce)
{
    EngineRun run;
    ASSERT_TRUE(run.started());
    for (const char* place : {"a file where the folder goes", "a read-only file system"}) {
        SCOPED_TRACE(place);
        ConfigHome home;
        std::string blocked = home.base + "/blocked";
        if (place[2] == 'f') {
            std::ofstream(blocked) << "x";
        } else {
            blocked = "/proc/self";
        }
        setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
        resetOptions();
        EXPECT_EQ(loadAndCaptureErrors(), "");
        testing::internal::CaptureStderr();
        settings.sfxLevel = 4;
        saveSettingsWhenChanged();
        settings.musicLevel = 2;
        saveSettingsWhenChanged();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
        EXPECT_EQ(settings.sfxLevel, 4);
    }
    resetOptions();
}

TEST(Settings, AKillBetweenTheWriteAndTheRenameLeavesTheOldFile)
{
    ConfigHome home;
    const std::string old = formatSettings(SettingsValues());
    home.write(old);
    pid_t child = fork();
    if (child == 0) {
        platformSettingsBeforeRename = [] { _exit(9); };
        SettingsValues changed;
        changed.musicLevel = 1;
        std::string text = formatSettings(changed);
        PlatformWriteSettings(SettingsFileName, text.data(), text.size());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9) << "killed between write and rename";
    EXPECT_EQ(home.read(), old);

    std::string next = formatSettings(with([](SettingsValues& v) { v.sfxLevel = 2; }));
    EXPECT_TRUE(PlatformWriteSettings(SettingsFileName, next.data(), next.size()));
    EXPECT_EQ(home.read(), next) << "the next save still works over the leftover";
    struct stat info;
    EXPECT_NE(stat((home.file() + ".new").c_str(), &info), 0) << "no temporary file is left";
    EXPECT_EQ(stat(home.file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Settings, AReplayStartsFromTheRecordedSettingsAndWritesNone)
{
    ConfigHome home;
    std::string journal = home.base + "/session.journal";
    home.write("music_volume = 3\neffects = false\n");
    {
        EngineRun run;
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.record(journal.c_str()));
        resetOptions();
        run.at(0).check([] { loadSettings(); });
        run.at(1).check([] {
            settings.sfxLevel = 6;
            saveSettingsWhenChanged();
        });
        run.runFrames(3);
    }
    EXPECT_NE(home.read().find("effects_volume = 6"), std::string::npos);
    home.write("music_volume = 8\n");
    {
        EngineRun run;
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.replay(journal.c_str()));
        resetOptions();
        int music = -1;
        bool effects = true;
        run.at(0).check([&] {
            loadSettings();
            music = settings.musicLevel;
            effects = settings.sfxEnabled;
        });
        run.at(1).check([] {
            settings.sfxLevel = 1;
            saveSettingsWhenChanged();
        });
        run.runFrames(3);
        EXPECT_EQ(music, 3);
        EXPECT_FALSE(effects);
    }
    EXPECT_EQ(home.read(), "music_volume = 8\n");
    EXPECT_FALSE(PlatformReplayFellShort());
    resetOptions();
}

}  // namespace
