// Every data file the game's source names exists under data/ and decodes the way the game will
// read it: images with stb_image, sounds with SDL2_mixer, animation files with the game's own
// parser (and every frame image they name), the icon with the game's icon reader.
#include "IconFile.h"
#include "Platform/Platform.h"
#include "objects/Animation.h"

#include "OpenMixer.h"

// The game's decoder is private to the renderer; the check keeps its own copy, PNG only as there.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The string literals of a C++ source text, escapes resolved; comments and character literals
// are skipped so that a quote inside them starts nothing.
std::vector<std::string> stringLiterals(const std::string& text)
{
    // One pass with an index: each turn of the loop consumes a whole comment, a whole literal or
    // one plain character, so a quote is judged only where code is being read. Adjacent literals,
    // which a compiler joins, come out as separate entries.
    std::vector<std::string> literals;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            // The search starts past the two opening characters, so that a slash right after the
            // star does not close the comment it opened.
            i = text.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            i += 2;
        } else if (c == '\'' || c == '"') {
            std::string literal;
            ++i;
            // A literal ends at its own kind of quote or at the line's end. The second limit keeps
            // a lone apostrophe, such as the one in 1'000, from swallowing the lines after it.
            while (i < text.size() && text[i] != c && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char e = text[i + 1];
                    // Two source characters become one: n and t turn into newline and tab,
                    // anything else stands for itself, so a doubled backslash gives one backslash
                    // and an escaped quote does not end the literal.
                    literal += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                } else {
                    literal += text[i++];
                }
            }
            ++i;
            if (c == '"') {
                literals.push_back(literal);
            }
        } else {
            ++i;
        }
    }
    return literals;
}

// Works on resolved literals, so the separators are single backslashes. Searching backwards from
// position 0 allows a match at the very start alone; a path spelled with forward slashes is not
// picked up.
bool isDataPath(const std::string& s)
{
    return s.rfind(".\\data\\", 0) == 0 || s.rfind("data\\", 0) == 0;
}

std::string extensionOf(const std::string& path)
{
    // A dot before the last separator belongs to a folder: .\data\Icons has its last dot at 0 and
    // its last separator at 6, so it has no extension.
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string ext = path.substr(dot + 1);
    for (char& ch : ext) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return ext;
}

// An empty string stands for a path that DataFileNativePath turns down. The result is relative, as
// in data/Icons/cursor2.png, so the tests have to run from the folder that holds data.
std::string nativePath(const std::string& gamePath)
{
    char out[1024];
    return DataFileNativePath(gamePath.c_str(), out, sizeof(out)) ? std::string(out) : std::string();
}

// Every data path named by a string literal in game/.
std::set<std::string> namedDataPaths()
{
    std::set<std::string> paths;
    const fs::path game = fs::path(BEATMIRE_SOURCE_DIR) / "game";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& literal : stringLiterals(text)) {
            if (isDataPath(literal)) {
                paths.insert(literal);
            }
        }
    }
    return paths;
}

bool decodesAsImage(const std::vector<unsigned char>& bytes, int* width = nullptr, int* height = nullptr)
{
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    stbi_image_free(pixels);
    if (width != nullptr) {
        *width = w;
    }
    if (height != nullptr) {
        *height = h;
    }
    return w > 0 && h > 0;
}

// Low byte first: bytes 0x10 0x01 give 0x0110, or 272. There is no bounds check, so the caller
// makes sure that at + 1 lies inside.
uint32_t le16(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

// The sides of the square images listed in an icon file's directory, as far as it lies inside
// the file.
std::set<int> iconEntrySides(const std::vector<unsigned char>& bytes)
{
    std::set<int> sides;
    if (bytes.size() < 6 || le16(bytes, 0) != 0 || le16(bytes, 2) != 1) {
        return sides;
    }
    const size_t count = le16(bytes, 4);
    // Six header bytes, then 16 per entry. With a count of 3 in a 40-byte file the entries end at
    // 22, 38 and 54, so two are read and the third is left alone.
    for (size_t i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        // The format stores a side in one byte and writes 256 as 0.
        const int width = bytes[6 + 16 * i] == 0 ? 256 : bytes[6 + 16 * i];
        const int height = bytes[6 + 16 * i + 1] == 0 ? 256 : bytes[6 + 16 * i + 1];
        if (width == height) {
            sides.insert(width);
        }
    }
    return sides;
}

using DataPaths = OpenMixer;

TEST(DataPathScan, FindsLiteralsTheWayTheCompilerReadsThem)
{
    // The sample is escaped twice, so the scanner sees doubled backslashes as in a real source
    // file. The character literal holding a double quote must not open a string, or the path after
    // it would be lost.
    const std::string source = "const char* a = \".\\\\data\\\\Icons\\\\cursor2.png\";\n"
                               "// \"data\\\\Sounds\\\\commented.wav\"\n"
                               "/* \"data\\\\Sounds\\\\blocked.wav\" */ char q = '\"'; const char* b = "
                               "\"data\\\\Sounds\\\\Menu_Music.mp3\";\n"
                               "const char* c = \"not data\";\n";
    std::vector<std::string> found;
    for (const std::string& literal : stringLiterals(source)) {
        if (isDataPath(literal)) {
            found.push_back(literal);
        }
    }
    const std::vector<std::string> expected = {".\\data\\Icons\\cursor2.png", "data\\Sounds\\Menu_Music.mp3"};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(nativePath(found[0]), "data/Icons/cursor2.png");
    EXPECT_EQ(nativePath(found[1]), "data/Sounds/Menu_Music.mp3");
}

TEST_F(DataPaths, EveryNamedFileExistsAndDecodes)
{
    const std::set<std::string> paths = namedDataPaths();
    EXPECT_FALSE(paths.empty()) << "the game names no data file";
    for (const std::string& path : paths) {
        const std::string native = nativePath(path);
        SCOPED_TRACE(path);
        ASSERT_FALSE(native.empty());
        ASSERT_TRUE(fs::is_regular_file(native)) << native << " is missing";
        const std::string ext = extensionOf(native);
        const std::vector<unsigned char> bytes = readBytes(native);
        if (ext == "png") {
            EXPECT_TRUE(decodesAsImage(bytes)) << stbi_failure_reason();
        } else if (ext == "wav" || ext == "mp3") {
            // Needs the audio device the fixture opened, because the mixer converts a sound to the
            // output format while loading; it takes MP3 here as well as WAV.
            Mix_Chunk* chunk = Mix_LoadWAV(native.c_str());
            EXPECT_NE(chunk, nullptr) << Mix_GetError();
            if (chunk != nullptr) {
                EXPECT_GT(chunk->alen, 0u);
                Mix_FreeChunk(chunk);
            }
        } else if (ext == "ico") {
            // Its own images of both window-icon sizes, decoded by the game's icon reader.
            const std::set<int> sides = iconEntrySides(bytes);
            for (int side : {16, 32}) {
                EXPECT_EQ(sides.count(side), 1u) << "no " << side << " pixel image";
                IconImage image;
                ASSERT_TRUE(readIconImage(bytes.data(), bytes.size(), side, &image)) << side;
                EXPECT_EQ(image.width, side);
                EXPECT_EQ(image.height, side);
                // The top byte of a pixel is its alpha; one pixel that is not zero there is
                // enough.
                EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(),
                                        [](uint32_t pixel) { return (pixel >> 24) != 0; }))
                    << "the " << side << " pixel image is fully transparent";
            }
        } else if (native.find("/Animation Data/") != std::string::npos) {
            // Reached by extensions not handled above, and before the txt case, so a .txt in this
            // folder is parsed too and not merely found.
            std::vector<AnimationFrameSource> frames;
            ASSERT_TRUE(
                parseAnimationData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), frames));
            EXPECT_GE(frames.size(), 3u) << "an animation of fewer than three frames";
            for (const AnimationFrameSource& frame : frames) {
                const std::string image = nativePath(frame.imagePath);
                EXPECT_GT(frame.duration, 0.0f) << frame.imagePath;
                EXPECT_TRUE(fs::is_regular_file(image)) << frame.imagePath << " is missing";
                EXPECT_TRUE(decodesAsImage(readBytes(image))) << frame.imagePath << " does not decode";
            }
        } else if (ext != "txt") {
            // Other .txt files need only exist. An extension without a branch fails, so a new kind
            // of data file has to get its check here.
            ADD_FAILURE() << "no check for this kind of file";
        }
    }
}

}  // namespace
