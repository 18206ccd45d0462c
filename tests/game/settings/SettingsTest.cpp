// The options kept in settings.ini: read value by value, saved whole and atomically, and ignored
// by a replay.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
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
    // The game's own folder below base; settings.ini and its temporary file live here.
    std::string folder;
    std::string savedHome;
    // Tells a variable that was unset from one set to an empty string, so that the destructor
    // restores the right one of the two.
    bool hadHome = false;

    ConfigHome()
    {
        applyGameIdentity();
        // An array and not a pointer to a literal, because mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/beatmire-settings-XXXXXX";
        base = mkdtemp(pattern);
        folder = base + "/beatmire";
        mkdir(folder.c_str(), 0700);
        const char* home = std::getenv("XDG_CONFIG_HOME");
        hadHome = home != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned; a null pointer
        // must not reach std::string.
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
        // Write permission is given back first, since rm cannot empty a folder that its owner may
        // not write to.
        std::system(("chmod -R u+w '" + base + "' 2>/dev/null; rm -rf '" + base + "'").c_str());
    }
    std::string file() const { return folder + "/settings.ini"; }
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before the caller goes on.
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    // A missing file reads as an empty string, the same as an empty one.
    std::string read() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The options and bindings are globals that outlive a test and a loop round. Tests call this
// before loading, so that a value such as music level 3 can only have come from the file, and
// again at the end for the tests after them.
void resetOptions()
{
    settings.startInFullscreen = true;
    settings.fullscreenOn = false;
    settings.resolutionIndex = 0;
    settings.sfxEnabled = settings.musicEnabled = true;
    settings.sfxLevel = settings.musicLevel = 10;
    controlBindings = DefaultBindings;
    SetVSync(false);
}

// Returns what loadSettings wrote to stderr. Googletest allows one stderr capture at a time, so
// this must not be called while another is open.
std::string loadAndCaptureErrors()
{
    testing::internal::CaptureStderr();
    loadSettings();
    return testing::internal::GetCapturedStderr();
}

// One settings file and its outcome: make prepares the folder before the load, expected is the
// full set of options after it.
struct FileCase {
    const char* what;
    std::function<void(const ConfigHome&)> make;
    SettingsValues expected;
    const char* said;  // a part of the one line said, or "" for silence
};

// Starts from the default values, so a case spells out only the options that its file changes.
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
             // Spaces around the equals sign are optional, spaces and a carriage return at the
             // line's end are dropped, and the last line needs no newline.
             home.write(
                 "# mine\r\nfullscreen = false\r\nvsync=true\r\n  resolution = 3  \r\neffects = false\r\n"
                 "effects_volume = 0\r\nmusic = false\r\nmusic_volume = 4\r\nassist = true");
         },
         with([](SettingsValues& v) {
             v.fullscreen = false, v.vsync = true, v.resolution = 3, v.sfx = false, v.sfxLevel = 0;
             v.music = false, v.musicLevel = 4, v.assist = true;
         }),
         ""},
        {"garbage",
         [](const ConfigHome& home) {
             // The length is given because the text holds a zero byte, at which the plain
             // constructor would stop. The literal is split so that the E is not taken as another
             // hex digit of the escape before it.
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
             // Six lines are refused. The message spells out the first four and counts the others
             // as "2 more". The number 1 is not accepted for true, and the oversized volume does
             // not wrap into range.
             home.write(
                 "effects_volume = 11\nresolution = -1\nvsync = yes\nvolume = 3\nmusic_volume = 99999999999\n"
                 "fullscreen = 1\n");
         },
         defaults,
         "line 1: effects_volume not a whole number from 0 to 10; line 2: resolution not a whole number from "
         "0 "
         "to 3; line 3: vsync not true or false; line 4: volume no such option; 2 more"},
        // An ignored line leaves its option as it was, which may be another line's value.
        {"a key given twice",
         [](const ConfigHome& home) { home.write("music = false\nmusic = maybe\nvsync = often\n"); },
         with([](SettingsValues& v) { v.music = false; }),
         "line 2: music not true or false; line 3: vsync not true or false; kept music = false (from line "
         "1), "
         "vsync = false (its start value)"},
        {"controls rebound",
         [](const ConfigHome& home) {
             home.write("walk_up = I\nwalk_up_second = Num_8\ncatch = mouse_middle\npause = P\n"
                        "swap_mouse_buttons = true\npad_rumble = false\n");
         },
         with([](SettingsValues& v) {
             // Key names in the file become input codes: a letter stands for its own character,
             // Num_8 for 0x68.
             v.controls.slots[BindWalkUp] = keyInput('I');
             v.controls.slots[BindWalkUpSecond] = keyInput(0x68);
             v.controls.slots[BindCatch] = mouseInput(MouseMiddle);
             v.controls.slots[BindPause] = keyInput('P');
             v.controls.swapMouseButtons = true;
             v.controls.padRumble = false;
         }),
         ""},
        {"controls damaged or bound twice",
         [](const ConfigHome& home) {
             home.write("shield = Escape\nshockwave = F11\nwalk_up = Space\ncatch = E\nshield = E\n");
         },
         with([](SettingsValues& v) { v.controls.slots[BindCatch] = keyInput('E'); }),
         "line 1: shield not a key or mouse button it can be bound to; line 2: shockwave not a key or mouse "
         "button it can be bound to; line 5: shield E is bound to catch already; line 3: walk_up Space is "
         "bound to shockwave already; kept shield = mouse_right (its start value), shockwave = Space (its "
         "start value), walk_up = W (its start value)"},
        {"10 MB", [](const ConfigHome& home) { home.write(std::string(10 << 20, 'x')); }, defaults,
         "is larger than 16384 bytes and was ignored"},
        {"a directory in its place", [](const ConfigHome& home) { mkdir(home.file().c_str(), 0700); },
         defaults, "could not be read and was ignored"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, removed at the end of the loop round, so no file is carried
        // over to the next case.
        ConfigHome home;
        c.make(home);
        resetOptions();
        std::string said = loadAndCaptureErrors();
        // resetOptions leaves startInFullscreen true and fullscreenOn false. The copy carries the
        // start choice, as loaded, into the live flag before the options are collected for the
        // comparison.
        settings.fullscreenOn = settings.startInFullscreen;
        SettingsValues read = currentSettings();
        EXPECT_TRUE(read == c.expected) << formatSettings(read);
        if (c.said[0] == '\0') {
            EXPECT_EQ(said, "");
        } else {
            // However many values were ignored, the player gets a single line, and it names the
            // file.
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
    // The bad value doubles as a marker: a rewrite would drop the word "loud", so its presence
    // shows whether the file was touched.
    home.write("music_volume = loud\nresolution = 1\n");
    resetOptions();
    loadAndCaptureErrors();
    // Brings the live flag in line with the loaded choice, so that the options stand as loaded
    // when the first save is asked for.
    settings.fullscreenOn = settings.startInFullscreen;
    saveSettingsWhenChanged();
    EXPECT_EQ(home.read(), "music_volume = loud\nresolution = 1\n") << "nothing changed, nothing written";

    settings.musicLevel = 3;
    settings.assist = true;
    saveSettingsWhenChanged();
    // The whole file is written anew: the bad line is replaced by a valid one, and the resolution,
    // which was not changed here, is kept.
    std::string saved = home.read();
    EXPECT_NE(saved.find("\nassist = true\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("loud"), std::string::npos) << saved;
    EXPECT_NE(saved.find("music_volume = 3\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("resolution = 1\n"), std::string::npos) << saved;

    // Puts the music level back to 10 and the resolution to 0, so the 3 and 1 expected below must
    // come from the file.
    resetOptions();
    EXPECT_EQ(loadAndCaptureErrors(), "");
    EXPECT_EQ(settings.musicLevel, 3);
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_TRUE(settings.assist);

    bindInput(controlBindings, BindShockwave, keyInput(KeyUp));
    controlBindings.swapMouseButtons = true;
    // A copy, because resetOptions overwrites controlBindings before the comparison.
    const ControlBindings rebound = controlBindings;
    saveSettingsWhenChanged();
    resetOptions();
    EXPECT_EQ(loadAndCaptureErrors(), "");
    EXPECT_TRUE(controlBindings == rebound) << home.read();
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
        // The third character tells the places apart: 'f' in "a file", 'r' in "a read-only". A
        // regular file in the folder's place leaves nowhere to create anything below it.
        if (place[2] == 'f') {
            std::ofstream(blocked) << "x";
        } else {
            // Directories cannot be created under /proc, not even by root, so this case also holds
            // when the tests run as root.
            blocked = "/proc/self";
        }
        // Replaces the value ConfigHome has set; its destructor still restores the one from before
        // the test.
        setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
        resetOptions();
        EXPECT_EQ(loadAndCaptureErrors(), "");
        // Opened after the load, whose own capture has ended by now, and kept open over both
        // saves: two failed saves must give one line between them.
        testing::internal::CaptureStderr();
        settings.sfxLevel = 4;
        saveSettingsWhenChanged();
        settings.musicLevel = 2;
        saveSettingsWhenChanged();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
        // A failed save does not take back the change in the running game.
        EXPECT_EQ(settings.sfxLevel, 4);
    }
    resetOptions();
}

TEST(Settings, AKillBetweenTheWriteAndTheRenameLeavesTheOldFile)
{
    ConfigHome home;
    const std::string old = formatSettings(SettingsValues());
    home.write(old);
    // The save is cut off in a child process, so the parent survives to look at what is left on
    // disk.
    pid_t child = fork();
    if (child == 0) {
        // Set in the child's copy of memory only, so the parent's later save is not cut off. _exit
        // skips destructors; a normal exit path could run ConfigHome's and delete the folder the
        // parent still needs.
        platformSettingsBeforeRename = [] { _exit(9); };
        SettingsValues changed;
        changed.musicLevel = 1;
        std::string text = formatSettings(changed);
        WriteSettingsFile(SettingsFileName, text.data(), text.size());
        // Reached only if the hook did not end the child, so status 0 instead of 9 shows that the
        // rename step was not met.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9) << "killed between write and rename";
    EXPECT_EQ(home.read(), old);

    // The parent now saves for real, with the child's unfinished temporary file still in the
    // folder.
    std::string next = formatSettings(with([](SettingsValues& v) { v.sfxLevel = 2; }));
    EXPECT_TRUE(WriteSettingsFile(SettingsFileName, next.data(), next.size()));
    EXPECT_EQ(home.read(), next) << "the next save still works over the leftover";
    struct stat info;
    EXPECT_NE(stat((home.file() + ".new").c_str(), &info), 0) << "no temporary file is left";
    EXPECT_EQ(stat(home.file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The temporary file is opened as the journal is: a link planted under its name overwrote another
// file, and settings.ini became a link to it; a FIFO there froze the game.
TEST(Settings, TheTemporaryFileIsNeverFollowedNorWaitedOn)
{
    // plant puts something in the way and returns false if it could not; saved tells whether the
    // write is then expected to succeed.
    struct Case {
        const char* what;
        std::function<bool(const ConfigHome&, const std::string& victim)> plant;
        bool saved;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const ConfigHome& home, const std::string& victim) {
             // The link carries the temporary file's name, so an open that followed it would write
             // into the victim.
             return symlink(victim.c_str(), (home.file() + ".new").c_str()) == 0;
         },
         false},
        {"a FIFO",
         [](const ConfigHome& home, const std::string&) {
             // Nothing reads from this FIFO, so an ordinary blocking open for writing would wait
             // without end.
             return mkfifo((home.file() + ".new").c_str(), 0600) == 0;
         },
         false},
        {"a stale one of ours, readable by all",
         [](const ConfigHome& home, const std::string&) {
             // A regular file of the same user, as an interrupted save leaves it, must not block
             // saving. Its 0644 mode must not survive either: the result is checked for 0600.
             std::ofstream(home.file() + ".new") << "half a save";
             return chmod((home.file() + ".new").c_str(), 0644) == 0;
         },
         true},
        {"the folder a link to a folder of another user's",
         [](const ConfigHome& home, const std::string&) {
             const std::string theirs = home.base + "/theirs";
             // The chain stops at the first step that fails. Giving the folder to user 65534 needs
             // root, and rmdir works because the folder is still empty.
             return geteuid() == 0 && mkdir(theirs.c_str(), 0755) == 0 &&
                    chown(theirs.c_str(), 65534, 65534) == 0 && rmdir(home.folder.c_str()) == 0 &&
                    symlink(theirs.c_str(), home.folder.c_str()) == 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        const std::string victim = home.base + "/victim";
        std::ofstream(victim) << "someone else's";
        if (!c.plant(home, victim)) {
            continue;  // the other user's folder needs root
        }
        const std::string text = formatSettings(SettingsValues());
        EXPECT_EQ(WriteSettingsFile(SettingsFileName, text.data(), text.size()), c.saved);
        std::ifstream in(victim);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, "someone else's");
        struct stat info;
        if (c.saved) {
            EXPECT_EQ(home.read(), text);
            // lstat does not follow links, so a settings.ini that had become a link would fail the
            // regular file check.
            ASSERT_EQ(lstat(home.file().c_str(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        } else {
            EXPECT_NE(lstat(home.file().c_str(), &info), 0) << "no settings.ini was made";
            // A refused write must also leave a reason to report.
            EXPECT_NE(std::string(SystemLastError()), "");
        }
    }
}

TEST(Settings, AReplayStartsFromTheRecordedSettingsAndWritesNone)
{
    ConfigHome home;
    std::string journal = home.base + "/session.journal";
    home.write("music_volume = 3\neffects = false\nvsync = often\nassist = true\n");
    {
        // The block destroys the recording run before the replaying one is started.
        EngineRun run;
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.record(journal.c_str()));
        resetOptions();
        // Loaded inside frame 0, while recording is on, so that the text of the settings file goes
        // into the journal.
        run.at(0).check([] { loadAndCaptureErrors(); });
        run.at(1).check([] {
            settings.sfxLevel = 6;
            saveSettingsWhenChanged();
        });
        run.runFrames(3);
    }
    EXPECT_NE(home.read().find("effects_volume = 6"), std::string::npos);
    // The live file now differs from the recorded one: a replay that read it would get music level
    // 8 instead of 3.
    home.write("music_volume = 8\n");
    {
        EngineRun run;
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.replay(journal.c_str()));
        resetOptions();
        // The start values are the opposite of what is expected, so a check that did not run
        // cannot pass.
        int music = -1;
        bool effects = true;
        bool assist = false;
        std::string said;
        run.at(0).check([&] {
            said = loadAndCaptureErrors();
            music = settings.musicLevel;
            effects = settings.sfxEnabled;
            assist = settings.assist;
        });
        run.at(1).check([] {
            // A change that would be saved in a normal run; the live file must still hold only the
            // music volume of 8 afterwards.
            settings.sfxLevel = 1;
            saveSettingsWhenChanged();
        });
        run.runFrames(3);
        EXPECT_EQ(music, 3);
        EXPECT_FALSE(effects);
        EXPECT_TRUE(assist) << "the assist is recorded with the other settings";
        // The problem is the recorded text's, not the live file's.
        EXPECT_NE(said.find("\"settings.ini\" recorded in the journal \"" + journal + "\""),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find(home.file()), std::string::npos) << said;
    }
    EXPECT_EQ(home.read(), "music_volume = 8\n");
    EXPECT_FALSE(ReplayFellShort());
    resetOptions();
}

}  // namespace
