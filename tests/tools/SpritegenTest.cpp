// The sprite generator and the files it made under data/: reproducible, decodable, and drawn
// at the sizes and in the formats the game reads.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An image as rows from the top, four bytes per pixel with alpha last. In a 92 pixel wide image,
// alpha(5, 2) reads byte (2 * 92 + 5) * 4 + 3 = 759. There is no range check, so test ok() first
// and keep x and y inside the image.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool ok() const { return !rgba.empty(); }
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

Decoded Decode(const std::vector<uint8_t>& bytes)
{
    Decoded d;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height,
                                            &channels, 4);
    if (pixels) {
        d.rgba.assign(pixels, pixels + static_cast<size_t>(d.width) * d.height * 4);
        stbi_image_free(pixels);
    }
    return d;
}

// Each image at four times the world size the game draws it at (full-screen pictures and
// soft overlays at less), so its proportions match the quad it is stretched over.
// `clearBorder`: the image shows an object over the floor. Its outermost pixels must be
// transparent: the game samples textures bilinearly with repeat, so anything on one edge
// would bleed onto the opposite edge of the drawn quad.
struct ExpectedImage {
    // Relative to data/ and equally to the generator's output folder, so one entry serves both the
    // rerun test and the size test.
    const char* path;
    int width, height;
    bool clearBorder;
};

const ExpectedImage Images[] = {
    {"AlexFrames/AlexFrame1.png", 92, 82, true},
    {"AlexFrames/AlexFrame2.png", 92, 82, true},
    {"AlexFrames/AlexFrame3.png", 92, 82, true},
    {"AlexFrames/AlexFrame4.png", 92, 82, true},
    {"AlexFrames/Shield.png", 37, 144, true},
    {"AlexFrames/ShieldShockwave.png", 37, 144, true},
    {"EnemyFrames/EnemyFrame1.png", 92, 92, true},
    {"EnemyFrames/EnemyFrame2.png", 92, 92, true},
    {"EnemyFrames/EnemyFrame3.png", 92, 92, true},
    {"EnemyFrames/EnemyFrame4.png", 92, 92, true},
    {"HipHopFrames/HipHopEnemy1.png", 114, 91, true},
    {"HipHopFrames/HipHopEnemy2.png", 114, 91, true},
    {"HipHopFrames/HipHopEnemy3.png", 114, 91, true},
    {"HipHopFrames/HipHopEnemy4.png", 114, 91, true},
    {"PunkFrames/PunkFrame1.png", 114, 91, true},
    {"PunkFrames/PunkFrame2.png", 114, 91, true},
    {"PunkFrames/PunkFrame3.png", 114, 91, true},
    {"PunkFrames/PunkFrame4.png", 114, 91, true},
    {"CowboyFrames/CowboyFrame1.png", 92, 92, true},
    {"CowboyFrames/CowboyFrame2.png", 92, 92, true},
    {"CowboyFrames/CowboyFrame3.png", 92, 92, true},
    {"CowboyFrames/CowboyFrame4.png", 92, 92, true},
    {"Bullets/QuarterNoteWhite.png", 28, 80, true},
    {"Bullets/QuarterRestWhite.png", 56, 80, true},
    {"Bullets/NoteSentBackWhite.png", 28, 80, true},
    {"Obstacles/walls.png", 92, 82, false},
    {"Obstacles/hole.png", 92, 82, true},
    {"Obstacles/gum.png", 92, 82, true},
    {"Obstacles/CDbroken.png", 92, 82, true},
    {"Pickups/FaLivesWhite.png", 80, 120, true},
    {"Pickups/earphones.png", 160, 160, true},
    {"Pickups/guitar.png", 52, 120, true},
    {"Environment/Floor2.png", 1600, 1100, false},
    {"Environment/HitFeedback.png", 525, 405, false},
    {"Environment/stairs.png", 200, 200, true},
    {"Icons/cursor2.png", 200, 200, true},
    {"Icons/cursorShieldUp.png", 200, 200, true},
    {"Icons/FullScreen.png", 200, 200, true},
    {"Icons/SmallScreen.png", 200, 200, true},
    {"Icons/barFill.png", 32, 64, false},
    {"Icons/pointBar.png", 600, 360, true},
    {"Icons/Oakhaven_Marrowby_WEB_RED.png", 1500, 436, true},
    {"Menu/gearOptions.png", 200, 200, true},
    {"Menu/boxChecked.png", 160, 160, true},
    {"Menu/boxUnchecked.png", 160, 160, true},
    {"Menu/volumeUp.png", 160, 160, true},
    {"Menu/volumeDown.png", 160, 160, true},
    {"Menu/menuSmol.png", 1600, 1200, false},
};

const fs::path DataDir = fs::path(BEATMIRE_SOURCE_DIR) / "data";

TEST(Spritegen, RerunReproducesTheCommittedFilesByteForByte)
{
    const fs::path generator = fs::path(BEATMIRE_BINARY_DIR) / "tools" / "spritegen" / "spritegen";
    ASSERT_TRUE(fs::exists(generator)) << generator << " is built by the default target";
    const fs::path out = fs::temp_directory_path() / ("beatmire-spritegen-" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string command = "\"" + generator.string() + "\" \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path committed = DataDir / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative << " is made but not committed";
        EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(committed)) << relative << " differs from data/";
    }
    for (const ExpectedImage& image : Images) {
        EXPECT_TRUE(fs::exists(out / image.path)) << image.path;
    }
    EXPECT_TRUE(fs::exists(out / "FavIcon.ico"));
    EXPECT_EQ(files, std::size(Images) + 1 + 5) << "images, the icon and five animation files";
    fs::remove_all(out);
}

TEST(Spritegen, EveryImageDecodesAtItsDrawnSize)
{
    for (const ExpectedImage& image : Images) {
        SCOPED_TRACE(image.path);
        const Decoded d = Decode(ReadBytes(DataDir / image.path));
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.width, image.width);
        EXPECT_EQ(d.height, image.height);
        if (!image.clearBorder) {
            continue;
        }
        int opaque = 0;
        for (int x = 0; x < d.width; ++x) {
            opaque += (d.alpha(x, 0) != 0) + (d.alpha(x, d.height - 1) != 0);
        }
        for (int y = 0; y < d.height; ++y) {
            opaque += (d.alpha(0, y) != 0) + (d.alpha(d.width - 1, y) != 0);
        }
        EXPECT_EQ(opaque, 0) << "pixels on the border";
    }
}

TEST(Spritegen, CursorAndProgressBarLineUpWithTheGame)
{
    // The cursor is drawn centred on the mouse, so its centre is the point that aims: the
    // reticle is solid there and the same all round it.
    const Decoded cursor = Decode(ReadBytes(DataDir / "Icons/cursor2.png"));
    ASSERT_TRUE(cursor.ok());
    const int w = cursor.width, h = cursor.height;
    EXPECT_EQ(cursor.alpha(w / 2, h / 2), 255);
    for (int y = 0; y < h; y += 7) {
        for (int x = 0; x < w; x += 7) {
            ASSERT_NEAR(cursor.alpha(x, y), cursor.alpha(w - 1 - x, h - 1 - y), 2) << x << ", " << y;
        }
    }

    // The bar's fill is drawn under its frame: a 142 x 20 unit slot from 4 units in, its
    // centre 41 units below the frame's top edge, must be see-through.
    const Decoded bar = Decode(ReadBytes(DataDir / "Icons/pointBar.png"));
    ASSERT_TRUE(bar.ok());
    for (int unitX : {6, 75, 144}) {
        EXPECT_EQ(bar.alpha(unitX * 4, 41 * 4), 0) << "x " << unitX;
    }
    EXPECT_GT(bar.alpha(2 * 4, 41 * 4), 200) << "the frame's left edge";
}

// Runs spritegen in one of its modes ("--windows") into a scratch folder, which the caller removes.
fs::path RunSpritegen(const std::string& mode)
{
    const fs::path generator = fs::path(BEATMIRE_BINARY_DIR) / "tools" / "spritegen" / "spritegen";
    const fs::path out =
        fs::temp_directory_path() / ("beatmire-spritegen" + mode + "-" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string command =
        "\"" + generator.string() + "\" " + mode + " \"" + out.string() + "\" > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
}

// The sizes of an icon file's images, each checked to be a square PNG of the size its entry says.
std::vector<int> IconSizes(const std::vector<uint8_t>& ico)
{
    std::vector<int> sizes;
    if (ico.size() < 6) {
        ADD_FAILURE() << "too short for an icon";
        return sizes;
    }
    auto u16 = [&](size_t at) { return ico[at] | (ico[at + 1] << 8); };
    auto u32 = [&](size_t at) {
        return static_cast<size_t>(u16(at)) | (static_cast<size_t>(u16(at + 2)) << 16);
    };
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1) << "an icon, not a cursor";
    const int count = u16(4);
    if (ico.size() < 6u + 16u * count) {
        ADD_FAILURE() << "the directory runs past the file";
        return sizes;
    }
    for (int i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        const size_t length = u32(entry + 8), offset = u32(entry + 12);
        if (offset + length > ico.size()) {
            ADD_FAILURE() << "entry " << i << " runs past the file";
            return sizes;
        }
        const Decoded d = Decode(std::vector<uint8_t>(ico.begin() + offset, ico.begin() + offset + length));
        EXPECT_TRUE(d.ok()) << "entry " << i;
        EXPECT_EQ(d.width, ico[entry] == 0 ? 256 : ico[entry]);
        EXPECT_EQ(d.width, d.height);
        sizes.push_back(d.width);
    }
    return sizes;
}

// The window's icon file, which the game reads, and the Windows program's icon resource, which
// Explorer and the taskbar pick a size from.
TEST(Spritegen, IconFilesHoldEverySizeTheirReaderPicks)
{
    const struct {
        fs::path file;
        std::vector<int> sizes;
    } icons[] = {
        {DataDir / "FavIcon.ico", {16, 32}},
        {fs::path(BEATMIRE_SOURCE_DIR) / "desktop" / "windows" / "Beatmire.ico", {16, 24, 32, 48, 64, 256}},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.file);
        EXPECT_EQ(IconSizes(ReadBytes(icon.file)), icon.sizes);
    }
}

// The Windows program's icon and the installer's pages: reproduced byte for byte, the icon's small
// images the window icon's very pictures, the pages at the sizes the installer shows them.
TEST(Spritegen, WindowsArtIsReproducedFromTheWindowIconsDesign)
{
    const fs::path committed = fs::path(BEATMIRE_SOURCE_DIR) / "desktop" / "windows";
    const fs::path out = RunSpritegen("--windows");
    const struct {
        const char* file;
        int width, height;  // of a page picture
    } files[] = {
        {"Beatmire.ico", 0, 0}, {"installer-welcome.bmp", 164, 314}, {"installer-header.bmp", 150, 57}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const std::vector<uint8_t> bytes = ReadBytes(committed / f.file);
        EXPECT_TRUE(ReadBytes(out / f.file) == bytes) << "differs from desktop/windows";
        if (f.width > 0) {
            ASSERT_GE(bytes.size(), 26u);
            EXPECT_EQ(bytes[0], 'B');
            EXPECT_EQ(bytes[18] | bytes[19] << 8, f.width);
            EXPECT_EQ(bytes[22] | bytes[23] << 8, f.height);
        }
    }
    const std::vector<uint8_t> window = ReadBytes(DataDir / "FavIcon.ico"),
                               program = ReadBytes(committed / "Beatmire.ico");
    for (size_t entry : {6u, 22u}) {
        const size_t length = window[entry + 8] | window[entry + 9] << 8,
                     offset = window[entry + 12] | window[entry + 13] << 8;
        ASSERT_LE(offset + length, window.size());
        EXPECT_NE(std::search(program.begin(), program.end(), window.begin() + offset,
                              window.begin() + offset + length),
                  program.end())
            << "not the window icon's picture at " << int(window[entry]) << " px";
    }
    fs::remove_all(out);
}

// The desktop install's menu icons: reproduced byte for byte, one per theme size, and at 16 and
// 32 px the very pictures of the window icon.
TEST(Spritegen, DesktopIconsAreTheWindowIconAtEveryThemeSize)
{
    const fs::path committed = fs::path(BEATMIRE_SOURCE_DIR) / "desktop" / "icons";
    const fs::path out = RunSpritegen("--desktop-icons");

    const std::vector<uint8_t> ico = ReadBytes(DataDir / "FavIcon.ico");
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        files += entry.is_regular_file();
    }
    EXPECT_EQ(files, 6u);
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const fs::path icon =
            fs::path(std::to_string(side) + "x" + std::to_string(side)) / "apps" / "beatmire.png";
        SCOPED_TRACE(icon);
        const std::vector<uint8_t> bytes = ReadBytes(committed / icon);
        EXPECT_TRUE(ReadBytes(out / icon) == bytes) << "differs from desktop/icons";
        const Decoded d = Decode(bytes);
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.width, side);
        EXPECT_EQ(d.height, side);
        if (side <= 32) {
            EXPECT_NE(std::search(ico.begin(), ico.end(), bytes.begin(), bytes.end()), ico.end())
                << "not the window icon's picture";
        }
    }
    fs::remove_all(out);
}

// The animation file format: the frame count, then per frame an image path line and a
// duration line; tokens start at the line's first character; LF line ends.
TEST(Spritegen, AnimationFilesListTheirFramesInTheGameFormat)
{
    const struct {
        const char* file;
        const char* namedFrame;  // the frame the room builder or the level shows first
    } anims[] = {
        {"alex_anim", ".\\data\\AlexFrames\\AlexFrame1.png"},
        {"enemy_anim", ".\\data\\EnemyFrames\\EnemyFrame1.png"},
        {"hiphop_anim", ".\\data\\HipHopFrames\\HipHopEnemy2.png"},
        {"punk_anim", ".\\data\\PunkFrames\\PunkFrame2.png"},
        {"cowboy_anim", ".\\data\\CowboyFrames\\CowboyFrame2.png"},
    };
    for (const auto& anim : anims) {
        SCOPED_TRACE(anim.file);
        const std::vector<uint8_t> bytes = ReadBytes(DataDir / "Animation Data" / anim.file);
        const std::string text(bytes.begin(), bytes.end());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\r'), std::string::npos);
        ASSERT_EQ(text.back(), '\n');
        std::vector<std::string> lines;
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_FALSE(lines[0].empty());
        ASSERT_EQ(lines[0].find_first_not_of("-0123456789"), std::string::npos) << lines[0];
        const int count = std::atoi(lines[0].c_str());
        EXPECT_GE(count, 3);
        ASSERT_EQ(lines.size(), 1u + 2u * count);
        bool named = false;
        for (int i = 0; i < count; ++i) {
            const std::string& path = lines[1 + 2 * i];
            const std::string& duration = lines[2 + 2 * i];
            named = named || path == anim.namedFrame;
            ASSERT_EQ(path.rfind(".\\data\\", 0), 0u) << path;
            ASSERT_LT(path.size(), 256u);
            std::string native = path.substr(2);
            for (char& c : native) {
                if (c == '\\') {
                    c = '/';
                }
            }
            EXPECT_TRUE(Decode(ReadBytes(fs::path(BEATMIRE_SOURCE_DIR) / native)).ok()) << native;
            ASSERT_FALSE(duration.empty());
            EXPECT_EQ(duration.find_first_not_of("-.0123456789"), std::string::npos) << duration;
            EXPECT_GT(std::atof(duration.c_str()), 0.0) << duration;
        }
        EXPECT_TRUE(named) << anim.namedFrame;
    }
}

}  // namespace

namespace {

// The shots as the game tints them stand out against every tile of a room by at least 3:1.
TEST(Spritegen, ShotsStandOutAgainstEveryTile)
{
    const fs::path tool = fs::path(BEATMIRE_BINARY_DIR) / "tools" / "notecontrast" / "notecontrast";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const std::string command = "\"" + tool.string() + "\" \"" + DataDir.string() + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
