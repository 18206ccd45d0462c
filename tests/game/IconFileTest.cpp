/*
 * Builds icon files in memory, feeds them to readIconImage, and checks that the picture comes back
 * at the asked side as 0xAARRGGBB pixels, top row first. A PixelAt function describes a picture,
 * bitmap or png encodes it as one entry's image, and iconFile puts the directory in front. The
 * same picture can so be compared across formats, and a known byte can be damaged by its offset.
 * The bounds of the reader are tried with cut, patched and randomly changed files, copied to the
 * heap so that the sanitizers see a stray read.
 */
#include "IconFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
// 0xAARRGGBB at (x, y), y from the top.
using PixelAt = std::function<uint32_t(int x, int y)>;

// Appends the low 16 bits, low byte first, as icon and bitmap headers store them; higher bits are
// dropped without notice, so 0x12345 goes in as 45 23.
void put16(Bytes& b, uint32_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8 & 0xFF);
}

// Low half first, so the four bytes also come out little-endian: 0x00112233 goes in as 33 22 11
// 00.
void put32(Bytes& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The side and bit count go into the directory alone. The bytes carry their own header, so a test
// can let the two disagree.
struct IconEntry {
    int side;  // as the directory states it
    int bitCount;
    Bytes bytes;
};

// Lays out a 6-byte header, a 16-byte directory entry for each image, then the images in the same
// order.
Bytes iconFile(const std::vector<IconEntry>& entries)
{
    Bytes file;
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<uint32_t>(entries.size()));
    // Images start after the whole directory: at 22 with one entry, at 38 with two.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const IconEntry& e : entries) {
        // A side of 256 does not fit a byte; the format writes it as 0.
        file.push_back(static_cast<uint8_t>(e.side == 256 ? 0 : e.side));
        file.push_back(static_cast<uint8_t>(e.side == 256 ? 0 : e.side));
        file.push_back(0);
        file.push_back(0);
        put16(file, 1);
        put16(file, e.bitCount);
        put32(file, static_cast<uint32_t>(e.bytes.size()));
        put32(file, offset);
        // The next image follows directly, which holds because the loop below appends the images
        // in this same order without padding.
        offset += static_cast<uint32_t>(e.bytes.size());
    }
    for (const IconEntry& e : entries) {
        file.insert(file.end(), e.bytes.begin(), e.bytes.end());
    }
    return file;
}

// A bitmap entry; palette formats use the palette given, indexed by the pixel's low bits.
Bytes bitmap(int side, int bitCount, const PixelAt& pixel, const std::vector<uint32_t>& palette = {},
             bool withMask = true)
{
    Bytes b;
    put32(b, 40);
    put32(b, side);
    // An icon's bitmap header counts colour rows and mask rows together, so 16 rows are stated as
    // 32. This stays so when the mask is left out.
    put32(b, 2 * side);
    put16(b, 1);
    put16(b, bitCount);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, static_cast<uint32_t>(palette.size()));
    put32(b, 0);
    // Written low byte first, 0xRRGGBB lands as blue, green, red and a zero byte, the order a
    // bitmap palette has.
    for (uint32_t colour : palette) {
        put32(b, colour & 0xFFFFFF);
    }
    // Rows are padded to a multiple of 4 bytes: 16 pixels at 1 bit take 47 / 32 * 4 = 4 bytes, at
    // 4 bits 95 / 32 * 4 = 8.
    size_t colourRow = (side * bitCount + 31) / 32 * 4;
    // Bitmap rows are stored bottom first, while y in PixelAt counts from the top.
    for (int row = side - 1; row >= 0; --row) {
        Bytes line(colourRow, 0);
        for (int x = 0; x < side; ++x) {
            uint32_t p = pixel(x, row);
            if (bitCount == 32 || bitCount == 24) {
                size_t at = x * (bitCount / 8);
                line[at] = p & 0xFF;
                line[at + 1] = p >> 8 & 0xFF;
                line[at + 2] = p >> 16 & 0xFF;
                if (bitCount == 32) {
                    line[at + 3] = p >> 24;
                }
            } else {
                // Only the colour is compared, not the alpha, so a transparent black pixel finds a
                // black palette entry.
                uint32_t index = 0;
                while (index < palette.size() && (palette[index] & 0xFFFFFF) != (p & 0xFFFFFF)) {
                    ++index;
                }
                // A colour missing from the palette takes the index just past it, when the
                // bits allow; else index 0.
                if (index >= (1u << bitCount)) {
                    // With 1 bit and a palette of red and blue, black stops at index 2, which one
                    // bit cannot hold. It becomes red, and only the mask marks the pixel as
                    // transparent.
                    index = 0;
                }
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 shifts
                // by 4 and x = 1 by 0; at 1 bit, x = 9 goes into byte 1 with a shift of 6.
                size_t bit = x * bitCount;
                line[bit / 8] |= static_cast<uint8_t>(index << (8 - bitCount - bit % 8));
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    if (withMask) {
        // One bit a pixel, padded like the colour rows: a side of 16 needs 2 bytes and takes 4.
        size_t maskRow = (side + 31) / 32 * 4;
        for (int row = side - 1; row >= 0; --row) {
            Bytes line(maskRow, 0);
            for (int x = 0; x < side; ++x) {
                // A set bit means transparent, and only an alpha of exactly 0 sets it. For the
                // 24-bit and palette formats this is the one place that holds transparency.
                if ((pixel(x, row) >> 24) == 0) {
                    line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                }
            }
            b.insert(b.end(), line.begin(), line.end());
        }
    }
    return b;
}

// Reorders each pixel into the red, green, blue, alpha bytes that stb expects. The encoder hands
// its output to the callback, which appends it to the result.
Bytes png(int side, const PixelAt& pixel)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint32_t p = pixel(x, y);
            rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    }
    Bytes out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, side, side, 4, rgba.data(), side * 4);
    return out;
}

// Opaque red in the top-left quarter, transparent in the bottom-right, blue elsewhere.
uint32_t quarters(int x, int y, int side)
{
    bool left = x < side / 2, top = y < side / 2;
    if (left && top) {
        return 0xFFFF0000;
    }
    if (!left && !top) {
        return 0x00000000;
    }
    return 0xFF0000FF;
}

// Checks the four corners. Red and transparent lie on opposite corners, so a picture flipped
// either way fails, as does one with red and blue swapped. The last corner is compared by alpha
// alone, because the colour under a transparent pixel differs between formats.
void expectQuarters(const IconImage& image, int side)
{
    ASSERT_EQ(image.width, side);
    ASSERT_EQ(image.height, side);
    ASSERT_EQ(image.pixels.size(), size_t(side) * side);
    EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(image.pixels[side - 1], 0xFF0000FFu);
    EXPECT_EQ(image.pixels[size_t(side) * (side - 1)], 0xFF0000FFu);
    EXPECT_EQ(image.pixels.back() >> 24, 0u);
}

TEST(IconFile, DecodesEveryEntryFormatTopRowFirst)
{
    // A constant, so the lambdas below can use it without a capture.
    const int side = 16;
    PixelAt pixel = [](int x, int y) { return quarters(x, y, side); };
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x0000FF};
    struct Case {
        const char* what;
        Bytes entry;
    };
    const Case cases[] = {
        {"32-bit with alpha", bitmap(side, 32, pixel)},
        {"32-bit with alpha, no mask", bitmap(side, 32, pixel, {}, false)},
        {"24-bit with mask", bitmap(side, 24, pixel)},
        {"8-bit palette", bitmap(side, 8, pixel, palette)},
        {"4-bit palette", bitmap(side, 4, pixel, palette)},
        {"1-bit palette", bitmap(side, 1, pixel, {0xFF0000, 0x0000FF})},
        {"PNG", png(side, pixel)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory says 32 bits for each case, even the palette ones, so the right pixels can
        // come only from the format the image itself states.
        Bytes file = iconFile({{side, 32, c.entry}});
        IconImage image;
        ASSERT_TRUE(readIconImage(file.data(), file.size(), side, &image));
        expectQuarters(image, side);
    }

    // An old-style 32-bit entry with no alpha at all takes its transparency from the mask.
    PixelAt noAlpha = [](int x, int y) { return quarters(x, y, side) | 0xFF000000; };
    // All pixels are opaque here, so the mask comes out as zeros; the loops below clear the alpha
    // and set the mask by hand.
    Bytes entry = bitmap(side, 32, noAlpha);
    for (size_t i = 40; i < 40 + side * side * 4; i += 4) {
        entry[i + 3] = 0;
    }
    // The header has 40 bytes and the pixels 16 * 16 * 4 = 1024, with no palette between them, so
    // the mask starts at 1064.
    size_t maskStart = 40 + side * side * 4;
    // Mask rows are bottom first: the bottom-right quarter is rows 0..7, right half bits.
    for (int row = 0; row < side / 2; ++row) {
        // Each mask row has 4 bytes, and byte 1 covers x from 8 to 15.
        entry[maskStart + row * 4 + 1] = 0xFF;
    }
    IconImage image;
    Bytes file = iconFile({{side, 32, entry}});
    ASSERT_TRUE(readIconImage(file.data(), file.size(), side, &image));
    expectQuarters(image, side);
}

TEST(IconFile, PicksTheBestEntryForEachSize)
{
    // One colour per entry tells which entry was picked, and it survives scaling unchanged.
    auto solid = [](uint32_t colour) { return [colour](int, int) { return colour; }; };
    Bytes file = iconFile({
        {16, 8, bitmap(16, 8, solid(0xFF00FF00), {0x00FF00})},
        {16, 32, bitmap(16, 32, solid(0xFF112233))},
        {48, 32, png(48, solid(0xFF445566))},
        {32, 32, png(32, solid(0xFF778899))},
    });
    struct Case {
        int side;
        uint32_t colour;
    };
    // At 16 the 32-bit entry beats the 8-bit one listed before it. A side between two entries
    // takes the larger, 24 from 32 and 40 from 48, and 64 falls back to the largest, 48.
    const Case cases[] = {
        {16, 0xFF112233}, {32, 0xFF778899}, {24, 0xFF778899}, {40, 0xFF445566}, {64, 0xFF445566}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        IconImage image;
        ASSERT_TRUE(readIconImage(file.data(), file.size(), c.side, &image));
        EXPECT_EQ(image.width, c.side);
        EXPECT_EQ(image.height, c.side);
        EXPECT_EQ(image.pixels.front(), c.colour);
        EXPECT_EQ(image.pixels.back(), c.colour);
    }
}

TEST(IconFile, DamagedFilesYieldNoImage)
{
    auto solid = [](int, int) { return 0xFF102030u; };
    const Bytes good = iconFile({{16, 32, bitmap(16, 32, solid)}});
    // Overwrites bytes in place and never grows the file, so the patch must fit inside it.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + at);
        return b;
    };
    // With a single entry the directory entry starts at 6 and the image at 6 + 16 = 22. The cases
    // add the field's offset: size at 8 and position at 12 in the entry; width at 4, height at 8,
    // bit count at 14 and compression at 16 in the bitmap header.
    const size_t entry = 6, image = 22;
    struct Case {
        const char* what;
        Bytes file;
    };
    // In the wrapping case the size 0xFFFFFFFF and the offset 32 add up to 31 in 32 bits, which
    // would pass a plain check against the file's length.
    const Case cases[] = {
        {"empty", {}},
        {"directory cut short", Bytes(good.begin(), good.begin() + 5)},
        {"not an icon (cursor type)", patched(2, {2, 0})},
        {"more entries than the file holds", patched(4, {200, 0})},
        {"image offset past the end", patched(entry + 12, {0xFF, 0xFF, 0, 0})},
        {"image size past the end", patched(entry + 8, {0xFF, 0xFF, 0, 0})},
        {"offset and size wrap around", patched(entry + 8, {0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0, 0, 0})},
        {"image data cut short", Bytes(good.begin(), good.end() - 16 * 16 * 4)},
        {"header size past the image", patched(image, {0xFF, 0xFF, 0, 0})},
        {"zero width", patched(image + 4, {0, 0, 0, 0})},
        {"negative width", patched(image + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge height", patched(image + 8, {0, 0, 0, 0x10})},
        {"bit count 7", patched(image + 14, {7, 0})},
        {"compressed bitmap", patched(image + 16, {1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact heap copy, so that the sanitizers catch a read past its end.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.file.size() + 1]);
        std::copy(c.file.begin(), c.file.end(), exact.get());
        IconImage result;
        EXPECT_FALSE(readIconImage(exact.get(), c.file.size(), 16, &result));
    }

    // PNG entries: a header claiming a huge image, a cut file, a chunk longer than the file, and
    // an empty first image-data chunk (which the decoder would copy into a null buffer).
    Bytes bigPng = png(16, solid);
    // Byte 16 is the top byte of the width, after the signature (8), the chunk length (4) and its
    // type (4); 16 becomes 0x7F000010.
    bigPng[16] = 0x7F;
    Bytes cutPng = png(16, solid);
    cutPng.resize(cutPng.size() / 2);
    Bytes longChunkPng = png(16, solid);
    longChunkPng[33] = 0x7F;  // the length of the chunk after the 8-byte signature and IHDR
    Bytes emptyDataPng = png(16, solid);
    const uint8_t emptyData[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    // Position 33 is just behind IHDR, so the empty chunk comes before the real image data.
    emptyDataPng.insert(emptyDataPng.begin() + 33, emptyData, emptyData + 12);
    for (const Bytes& entryBytes : {bigPng, cutPng, longChunkPng, emptyDataPng}) {
        Bytes file = iconFile({{16, 32, entryBytes}});
        IconImage result;
        EXPECT_FALSE(readIconImage(file.data(), file.size(), 16, &result));
    }

    // A palette index past a shortened palette (green is not in it) shows black instead of
    // reading beyond it.
    Bytes shortPalette =
        bitmap(16, 8, [](int x, int) { return x < 8 ? 0xFF0000FFu : 0xFF00FF00u; }, {0x0000FF});
    // Green stops at index 1, which 8 bits can hold, so it is stored although the palette has one
    // colour.
    Bytes file = iconFile({{16, 8, shortPalette}});
    IconImage result;
    ASSERT_TRUE(readIconImage(file.data(), file.size(), 16, &result));
    EXPECT_EQ(result.pixels[0], 0xFF0000FFu);
    EXPECT_EQ(result.pixels[15], 0xFF000000u);
}

// Random corruptions of valid files: every read must stay inside the bytes given.
TEST(IconFile, RandomCorruptionsStayInBounds)
{
    // The 16 x 16 entries use this function with its side of 32, so they show just its red
    // quarter.
    auto pixel = [](int x, int y) { return quarters(x, y, 32); };
    const Bytes seeds[] = {
        iconFile({{32, 32, bitmap(32, 32, pixel)}, {16, 4, bitmap(16, 4, pixel, {0, 0xFF0000, 0x0000FF})}}),
        iconFile({{32, 32, png(32, pixel)}, {16, 1, bitmap(16, 1, pixel, {0xFF0000, 0x0000FF})}}),
    };
    // A fixed seed gives the same corruptions on each run, so a failure can be repeated.
    std::mt19937 random(1221);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        Bytes file = seeds[iteration % 2];
        int changes = 1 + random() % 8;
        for (int i = 0; i < changes; ++i) {
            file[random() % file.size()] = static_cast<uint8_t>(random());
        }
        // About one file in four is also cut, to any shorter length down to 0.
        if (random() % 4 == 0) {
            file.resize(random() % file.size());
        }
        std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size() + 1]);
        std::copy(file.begin(), file.end(), exact.get());
        for (int side : {16, 32}) {
            IconImage image;
            // Either result is allowed, since a change may hit nothing but a pixel; an image that
            // is returned must still have the asked shape.
            if (readIconImage(exact.get(), file.size(), side, &image)) {
                ASSERT_EQ(image.width, side);
                ASSERT_EQ(image.pixels.size(), size_t(side) * side);
            }
        }
    }
}

// A name without a file and a null name both have to give false.
TEST(IconFile, AMissingFileYieldsNoImage)
{
    IconImage image;
    EXPECT_FALSE(loadIconImage(".\\data\\no such icon.ico", 16, &image));
    EXPECT_FALSE(loadIconImage(nullptr, 16, &image));
}

}  // namespace
