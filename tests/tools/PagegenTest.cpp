// The menu, screen and how-to-play images under data/ are pagegen's output: a fresh run must
// give the same bytes, and every image must be what the screens expect to draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A private copy of the decoder, so this test does not depend on where the engine keeps its.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

enum class Edge { Clear, Translucent, Opaque };

struct Expected {
    const char* path;
    int width, height;
    // Clear: a button or label drawn over other objects, its border fully transparent so
    // that the texture's repeat wrap cannot pull the opposite edge in. Translucent: a veil
    // over the paused room. Opaque: a page that covers the whole screen.
    Edge edge;
};

// Buttons and labels at four times their world size, pages at twice.
const Expected Images[] = {
    {"Menu/playButton.png", 400, 200, Edge::Clear},
    {"Menu/resumeButton.png", 400, 200, Edge::Clear},
    {"Menu/restartButton.png", 400, 200, Edge::Clear},
    {"Menu/Options.png", 400, 200, Edge::Clear},
    {"Menu/exitButton.png", 400, 200, Edge::Clear},
    {"Menu/HTPButton.png", 400, 200, Edge::Clear},
    {"Menu/creditsButton.png", 400, 200, Edge::Clear},
    {"Menu/menuButton.png", 200, 200, Edge::Clear},
    {"Menu/yesButton.png", 600, 480, Edge::Clear},
    {"Menu/noButton.png", 600, 480, Edge::Clear},
    {"Menu/Sounds.png", 400, 200, Edge::Clear},
    {"Menu/NOSounds.png", 400, 200, Edge::Clear},
    {"Menu/Music.png", 400, 200, Edge::Clear},
    {"Menu/NOMusic.png", 400, 200, Edge::Clear},
    {"Menu/applyButton.png", 320, 160, Edge::Clear},
    {"Menu/Fullscreen.png", 600, 160, Edge::Clear},
    {"Menu/Vsync.png", 400, 160, Edge::Clear},
    {"Menu/Resolution.png", 600, 160, Edge::Clear},
    {"Menu/Assist.png", 600, 160, Edge::Clear},
    {"Menu/AssistNote.png", 1760, 88, Edge::Clear},
    {"Menu/AssistHint.png", 2080, 88, Edge::Clear},
    {"Menu/Res1.png", 440, 160, Edge::Clear},
    {"Menu/Res2.png", 440, 160, Edge::Clear},
    {"Menu/Res3.png", 440, 160, Edge::Clear},
    {"Menu/Res4.png", 440, 160, Edge::Clear},
    {"Menu/Records/Digit0.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit1.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit2.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit3.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit4.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit5.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit6.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit7.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit8.png", 48, 80, Edge::Clear},
    {"Menu/Records/Digit9.png", 48, 80, Edge::Clear},
    {"Menu/Records/Colon.png", 24, 80, Edge::Clear},
    {"Menu/Records/ThisRun.png", 336, 80, Edge::Clear},
    {"Menu/Records/NewBest.png", 336, 80, Edge::Clear},
    {"Menu/Records/BestRun.png", 336, 80, Edge::Clear},
    {"Menu/Records/Point.png", 176, 80, Edge::Clear},
    {"Menu/Records/Points.png", 176, 80, Edge::Clear},
    {"Menu/Records/Room.png", 176, 80, Edge::Clear},
    {"Menu/Records/Rooms.png", 176, 80, Edge::Clear},
    {"Menu/controlsButton.png", 400, 200, Edge::Clear},
    {"Menu/defaultsButton.png", 480, 160, Edge::Clear},
    {"Menu/backButton.png", 480, 160, Edge::Clear},
    {"Menu/keyBox.png", 512, 128, Edge::Clear},
    {"Menu/keyBoxWaiting.png", 512, 128, Edge::Clear},
    {"Menu/keyNames.png", 1600, 624, Edge::Clear},
    {"Menu/backgroundControls.png", 1600, 1200, Edge::Translucent},
    {"Menu/backgroundPause.png", 1600, 1200, Edge::Translucent},
    {"Menu/optionsBackground.png", 1600, 1200, Edge::Translucent},
    {"Menu/LoseProgress.png", 1600, 1200, Edge::Translucent},
    {"Menu/TeamGameLogo.png", 1600, 1280, Edge::Opaque},
    {"Menu/Copyright.png", 1600, 1200, Edge::Opaque},
    {"Menu/LoseScreen.png", 1600, 1200, Edge::Opaque},
    {"Menu/WinScreen.png", 1600, 1200, Edge::Opaque},
    {"Menu/backgroundExit.png", 1600, 1200, Edge::Opaque},
    {"Menu/creditsTeam2.png", 1600, 1200, Edge::Opaque},
    {"Menu/creditsTeachers.png", 1600, 1200, Edge::Opaque},
    {"Menu/creditsOakhaven.png", 1600, 1200, Edge::Opaque},
    {"Tutorial/AlexText.png", 1600, 1200, Edge::Opaque},
    {"Tutorial/basicInstruct.png", 1600, 1200, Edge::Opaque},
    {"Tutorial/enemiesInstructions.png", 1600, 1200, Edge::Opaque},
    {"Tutorial/pickupsInstruct.png", 1600, 1200, Edge::Opaque},
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The alpha values of the outermost ring of pixels.
std::vector<int> BorderAlphas(const unsigned char* rgba, int w, int h)
{
    std::vector<int> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                out.push_back(rgba[(y * w + x) * 4 + 3]);
            }
        }
    }
    return out;
}

}  // namespace

TEST(Pagegen, RunReproducesTheCommittedFilesByteForByte)
{
    const fs::path source = BEATMIRE_SOURCE_DIR;
    const fs::path tool = fs::path(BEATMIRE_BINARY_DIR) / "tools" / "pagegen" / "pagegen";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const fs::path out = fs::temp_directory_path() / ("pagegen_test_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command =
        "\"" + tool.string() + "\" \"" + out.string() + "\" \"" + (source / "data").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> made;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (entry.is_regular_file()) {
            made.insert(fs::relative(entry.path(), out).generic_string());
        }
    }
    std::set<std::string> expected;
    for (const Expected& e : Images) {
        expected.insert(e.path);
    }
    EXPECT_EQ(made, expected);

    for (const std::string& rel : made) {
        // A difference means the generator changed (or a sprite it shows did) without the
        // committed files being made again: run pagegen from the repository root.
        EXPECT_TRUE(ReadAll(out / rel) == ReadAll(source / "data" / rel)) << rel << " differs";
    }
    fs::remove_all(out);
}

TEST(Pagegen, EveryImageDecodesAtItsSizeWithTheRightEdges)
{
    for (const Expected& e : Images) {
        SCOPED_TRACE(e.path);
        const std::string path = std::string(BEATMIRE_SOURCE_DIR) + "/data/" + e.path;
        int w = 0, h = 0, n = 0;
        unsigned char* rgba = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(rgba, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, e.width);
        EXPECT_EQ(h, e.height);
        const std::vector<int> border = BorderAlphas(rgba, w, h);
        int clear = 0, opaque = 0;
        for (int a : border) {
            clear += a == 0;
            opaque += a == 255;
        }
        const int all = static_cast<int>(border.size());
        switch (e.edge) {
        case Edge::Clear:
            EXPECT_EQ(clear, all);
            break;
        case Edge::Opaque:
            EXPECT_EQ(opaque, all);
            break;
        case Edge::Translucent:
            EXPECT_EQ(clear + opaque, 0) << "the room must show through";
            // The panel in the middle hides the pause buttons under it.
            EXPECT_EQ(rgba[((h / 2) * w + w / 2) * 4 + 3], 255);
            break;
        }
        stbi_image_free(rgba);
    }
}
