// The level with damaged data: each of its images missing or empty, each sound missing or cut
// short, the layout file missing or malformed, each animation file missing, corrupt or naming
// itself. Every case plays a copy of the data folder through the real states: Play, a room with
// walking, catching and the shield, the pause menu, back to the main menu. The level must start
// and play with the damaged piece simply absent, leave with every texture it loaded released and
// end with an empty leak report.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "LevelRun.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "audio/AudioManager.h"
#include "gameplay/Enemies.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RoomLayout.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/Animation.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/MainMenu.h"

namespace fs = std::filesystem;

namespace {

enum { MenuPlayIndex = 1 };

// A copy of the data folder in a fresh temporary folder, which becomes the working directory
// (the game looks for data/ there first) until the copy is destroyed. Its files are links to the
// real ones; a file written is first unlinked, so that nothing reaches the real data folder.
class DataCopy {
public:
    DataCopy()
    {
        char pattern[] = "/tmp/beatmire-baddata-XXXXXX";
        if (!mkdtemp(pattern)) {
            return;
        }
        root = pattern;
        std::error_code error;
        const fs::path source = fs::path(BEATMIRE_SOURCE_DIR) / "data";
        fs::create_directory(root / "data", error);
        for (auto entry = fs::recursive_directory_iterator(source, error); !error && entry != fs::end(entry);
             entry.increment(error)) {
            const fs::path target = root / "data" / fs::relative(entry->path(), source);
            if (entry->is_directory()) {
                fs::create_directory(target, error);
            } else {
                fs::create_symlink(entry->path(), target, error);
            }
        }
        // One room with every tile, so that every image and animation of the room is used.
        TestRoom room;
        room.put(13, 17, 'O').put(2, 2, 'E').put(2, 32, 'K').put(24, 2, 'P').put(24, 32, 'C');
        room.put(6, 10, 'W').put(6, 24, 'H').put(20, 10, 'D').put(20, 24, 'S');
        fs::remove(root / "data" / "newlayout.txt", error);
        std::ofstream layout(root / "data" / "newlayout.txt", std::ios::binary);
        for (const std::string& row : room.rows) {
            layout << row << "\n";
        }
        layout << "# 1\n";
        layout.close();
        ok = !error && layout.good() && getcwd(saved, sizeof(saved)) != nullptr && chdir(root.c_str()) == 0;
    }
    ~DataCopy()
    {
        if (saved[0] != '\0' && chdir(saved) != 0) {
            ADD_FAILURE() << "could not return to " << saved;
        }
        std::error_code error;
        if (!root.empty()) {
            fs::remove_all(root, error);
        }
    }
    fs::path file(const std::string& relative) const { return root / "data" / relative; }
    void write(const std::string& relative, const std::string& bytes) const
    {
        fs::remove(file(relative));
        std::ofstream out(file(relative), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(file(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool ok = false;

private:
    fs::path root;
    char saved[4096] = {};
};

struct Case {
    std::string name;
    std::function<void(const DataCopy&)> damage;
    // Looked at in the tenth frame of the room.
    std::function<void()> check;
};

bool anyObjectShows(const std::string& fileName)
{
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->texture != nullptr && std::strstr(object->texture->path, fileName.c_str()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Plays the case: Play, ten frames of the room, walking with the shield up and catching, then
// the pause menu and through its confirmation back to the main menu.
void play(const Case& c, const std::vector<std::string>& soundsToForget = {})
{
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    {
        DataCopy data;
        ASSERT_TRUE(data.ok);
        c.damage(data);
        ScreenRun run(StateMainMenu);
        ASSERT_TRUE(run.started());
        // The damaged copy stays the data folder: one without a file the game looks for to tell its
        // data folder (the layout, the cursor) would be passed over for the source tree's. The
        // cursor, loaded as the run started, is read from the copy again.
        PlatformSetDataFolderMarks(nullptr);
        UnloadTexture(cursorTexture);
        cursorTexture = LoadTexture(".\\data\\Icons\\cursor2.png");
        // Sounds stay loaded from one run to the next in a process: the damaged file must be read.
        for (const std::string& sound : soundsToForget) {
            if (SoundAsset* asset = audioManager.loadSound(sound.c_str())) {
                audioManager.releaseSound(asset);
            }
        }
        int menuTextures = -1;
        run.at(2).check([&] { menuTextures = RegisteredTextureCount(); });
        run.clickOn(3, mainMenu.buttons[MenuPlayIndex]);
        run.at(6).press('D').press(MouseLeft).moveCursor(600, 200);
        run.at(9).release('D').press('W').release(MouseLeft).tap(MouseRight);
        run.at(12).release('W').press('A').moveCursor(100, 500);
        run.at(15).check([&] {
            ASSERT_EQ(currentState, StateLevel);
            EXPECT_EQ(levelState.mode, Playing);
            ASSERT_NE(runState.playerObject, nullptr);
            if (c.check) {
                c.check();
            }
        });
        run.at(16).release('A').tap(KeyEscape);
        run.at(18).check([] { EXPECT_EQ(levelState.mode, Paused); });
        run.clickOn(19, levelState.pause.buttons[PauseMainMenu]);
        run.clickOn(21, levelState.pause.confirmation.yes);
        run.at(23).check([&] {
            EXPECT_EQ(currentState, StateMainMenu);
            EXPECT_EQ(RegisteredTextureCount(), menuTextures) << "the level released what it loaded";
        });
        EXPECT_EQ(run.runFrames(24), 24);
    }
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Remaining"), std::string::npos) << errors;
}

std::vector<std::string> pngFiles()
{
    std::vector<std::string> files;
    const fs::path data = fs::path(BEATMIRE_SOURCE_DIR) / "data";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files.push_back(fs::relative(entry.path(), data).string());
        }
    }
    return files;
}

class BadImage : public testing::TestWithParam<std::string> {};

TEST_P(BadImage, MissingOrEmptyLeavesItsObjectsUntextured)
{
    const std::string file = GetParam();
    const std::string name = fs::path(file).filename().string();
    auto shown = [name] { EXPECT_FALSE(anyObjectShows(name)) << name << " was loaded"; };
    play({file + " missing", [file](const DataCopy& d) { fs::remove(d.file(file)); }, shown});
    play({file + " empty", [file](const DataCopy& d) { d.write(file, ""); }, shown});
}

INSTANTIATE_TEST_SUITE_P(EveryImage, BadImage, testing::ValuesIn(pngFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// The level's sounds: its effects, then its music.
std::vector<std::string> levelSounds()
{
    std::vector<std::string> sounds(EffectSoundFiles, EffectSoundFiles + EffectSoundCount);
    sounds.push_back("data\\Sounds\\Loop_Beatmire.wav");
    return sounds;
}

std::string fileUnderData(const std::string& gamePath)
{
    std::string file = gamePath.substr(std::strlen("data\\"));
    file[file.find('\\')] = '/';
    return file;
}

TEST(BadData, EachLevelSoundMissingPlaysNothing)
{
    const std::vector<std::string> sounds = levelSounds();
    for (size_t i = 0; i < sounds.size(); ++i) {
        const std::string file = fileUnderData(sounds[i]);
        const bool music = i == sounds.size() - 1;
        play({file + " missing", [file](const DataCopy& d) { fs::remove(d.file(file)); },
              [i, music] { EXPECT_EQ(music ? levelState.music : runState.effectSounds[i], nullptr); }},
             sounds);
    }
}

// Cut in the middle of its samples, and within its header.
TEST(BadData, EachLevelSoundCutShort)
{
    const std::vector<std::string> sounds = levelSounds();
    for (const std::string& sound : sounds) {
        const std::string file = fileUnderData(sound);
        play({file + " cut in half",
              [file](const DataCopy& d) {
                  std::string bytes = d.read(file);
                  d.write(file, bytes.substr(0, bytes.size() / 2));
              },
              nullptr},
             sounds);
        play({file + " cut to 30 bytes",
              [file](const DataCopy& d) { d.write(file, d.read(file).substr(0, 30)); }, nullptr},
             sounds);
    }
}

TestRoom roomWith(std::initializer_list<std::pair<int, int>> starts)
{
    TestRoom room;
    room.put(2, 2, 'E').put(6, 10, 'W');
    for (auto [row, column] : starts) {
        room.put(row, column, 'O');
    }
    return room;
}

std::string layoutOf(const std::vector<TestRoom>& rooms)
{
    std::string text;
    for (const TestRoom& room : rooms) {
        for (const std::string& row : room.rows) {
            text += row + "\n";
        }
        text += "#\n";
    }
    return text;
}

TEST(BadData, TheLayoutFileMissingOrMalformed)
{
    // No room built: Alex keeps the size the level gave him, and there is nothing in the room.
    auto noRoom = [] {
        EXPECT_EQ(runState.playerObject->transform.scale.x, 1.0f);
        EXPECT_EQ(countObjectsNamed("wall"), 0);
    };
    const Case cases[] = {
        {"layout missing", [](const DataCopy& d) { fs::remove(d.file("newlayout.txt")); }, noRoom},
        {"only '#' lines", [](const DataCopy& d) { d.write("newlayout.txt", "#\n#\n##########\n#"); },
         noRoom},
        {"a line of half a megabyte",
         [](const DataCopy& d) {
             d.write("newlayout.txt", layoutOf({roomWith({{13, 17}})}) +
                                          std::string(RoomLayoutFileMaxBytes / 2, 'W') + "\n#\n");
         },
         nullptr},
        {"a file past the bound",
         [](const DataCopy& d) {
             d.write("newlayout.txt",
                     layoutOf({roomWith({{13, 17}})}) + std::string(RoomLayoutFileMaxBytes, 'W'));
         },
         noRoom},
        // The rows the file does not hold stay empty.
        {"a room cut short",
         [](const DataCopy& d) {
             std::string text = layoutOf({roomWith({{13, 17}})});
             d.write("newlayout.txt", "#\n" + text.substr(0, text.size() / 3));
         },
         [] {
             EXPECT_EQ(countObjectsNamed("wall"), 1);
             EXPECT_EQ(runState.playerObject->transform.scale.x, 1.0f);
         }},
        {"no 'O'", [](const DataCopy& d) { d.write("newlayout.txt", layoutOf({roomWith({})})); },
         [] {
             EXPECT_EQ(runState.playerObject->transform.scale.x, 1.0f);
             EXPECT_EQ(countObjectsNamed("wall"), 1);
         }},
        // The last in reading order is the start, where the stairs stand.
        {"several 'O'",
         [](const DataCopy& d) {
             d.write("newlayout.txt", layoutOf({roomWith({{3, 3}, {20, 30}, {13, 17}})}));
         },
         [] { EXPECT_TRUE(samePoint(runState.stairsObject->transform.position, cellCentre(20, 30))); }},
    };
    for (const Case& c : cases) {
        play(c);
    }
}

TEST(BadData, EachAnimationFileMissingCorruptOrNamingItself)
{
    const char* const files[] = {"alex_anim", "enemy_anim", "hiphop_anim", "punk_anim", "cowboy_anim"};
    for (const char* name : files) {
        const std::string file = std::string("Animation Data/") + name;
        play({file + " missing", [file](const DataCopy& d) { fs::remove(d.file(file)); }, nullptr});
        play({file + " corrupt",
              [file](const DataCopy& d) {
                  std::string bytes = d.read(file);
                  for (size_t i = 0; i < bytes.size(); i += 3) {
                      bytes[i] = static_cast<char>(bytes[i] * 31 + 7);
                  }
                  d.write(file, "3\n" + bytes);
              },
              nullptr});
        play({file + " naming itself",
              [file, name](const DataCopy& d) {
                  const std::string self = std::string(".\\data\\Animation Data\\") + name;
                  d.write(file, "2\n" + self + "\n0.05\n" + self + "\n0.05\n");
              },
              nullptr});
    }
}

}  // namespace
