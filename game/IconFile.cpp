/*
 * Picks the best entry of an icon file for a wanted side and turns it into 0xAARRGGBB pixels. The
 * directory is read into a list of entries that lie inside the file, the list is sorted by
 * closeness to the side, and each entry is tried in turn as PNG or bitmap until one decodes. A
 * result of another size is resampled. The entries only point into the caller's bytes, so those
 * must outlive the call. The caller's image is written only on success.
 */
#include "IconFile.h"

#include "KEImage.h"
#include "KEServices.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Icon files are small; a larger file is not read at all.
constexpr size_t IconFileMaxBytes = 4 * 1024 * 1024;
// A compressed entry beyond this is passed over: it cannot be a small icon, and the decoder's
// output for it would be unbounded.
constexpr size_t PngEntryMaxBytes = 256 * 1024;

constexpr size_t DirectoryBytes = 6;
constexpr size_t EntryBytes = 16;
constexpr size_t BitmapHeaderBytes = 40;

// Built byte by byte, low byte first, so the pointer needs no alignment and the machine's own byte
// order does not matter.
uint16_t read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// PNG stores its numbers high byte first, unlike the icon directory and the bitmap header.
uint32_t read32BigEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

// One image as the directory describes it. The side and bit count serve only to order the entries;
// the decoders take the real ones from the image's own header.
struct Entry {
    int side;  // from the directory; 0 there means 256
    int bitCount;
    const uint8_t* bytes;
    size_t size;
};

bool isPng(const uint8_t* bytes, size_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

// Every chunk (length, type, data, check value) lies inside the entry, up to the end chunk. An
// empty image-data chunk is refused: the decoder would copy it into a buffer it has not made yet.
bool pngChunksFit(const Entry& entry)
{
    // Starts after the 8-byte signature. The subtraction below cannot wrap, because the caller has
    // checked for at least 24 bytes and a step never goes past the entry's end. The 12 is a
    // chunk's length, type and check value without its data.
    size_t at = 8;
    while (entry.size - at >= 12) {
        size_t length = read32BigEndian(entry.bytes + at);
        const uint8_t* type = entry.bytes + at + 4;
        // Compared by subtraction, so that a huge length cannot wrap a sum and seem to fit.
        if (length > entry.size - at - 12) {
            return false;
        }
        if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) {
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    // The bytes ran out before an end chunk, so the image is cut short.
    return false;
}

bool decodePng(const Entry& entry, IconImage* image)
{
    // The header chunk follows the signature: length, "IHDR", width, height.
    if (entry.size < 24 || entry.size > PngEntryMaxBytes || std::memcmp(entry.bytes + 12, "IHDR", 4) != 0) {
        return false;
    }
    if (!pngChunksFit(entry)) {
        return false;
    }
    // The sides are checked from the header before decoding, so an oversized image costs no
    // decoding work.
    uint32_t width = read32BigEndian(entry.bytes + 16);
    uint32_t height = read32BigEndian(entry.bytes + 20);
    if (width < 1 || height < 1 || width > IconMaxSide || height > IconMaxSide) {
        return false;
    }
    DecodedImage rgba;
    if (!DecodePngImage(entry.bytes, entry.size, IconMaxSide, &rgba)) {
        return false;
    }
    image->width = rgba.width;
    image->height = rgba.height;
    image->pixels.resize(static_cast<size_t>(rgba.width) * rgba.height);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        const uint8_t* p = rgba.pixels + i * 4;
        // The decoder gives bytes in the order red, green, blue, alpha; the icon pixel packs alpha
        // on top, then red, green and blue.
        image->pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                           static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    FreeDecodedImage(&rgba);
    return true;
}

// Bitmap rows are padded to a multiple of 4 bytes. For example, 5 pixels of 24 bits are 120 bits:
// (120 + 31) / 32 = 4 words, so 16 bytes.
size_t rowBytes(size_t width, size_t bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

// A device-independent bitmap: header, palette, colour rows bottom to top, then the 1-bit
// transparency mask rows. The header's height counts both the colour rows and the mask rows.
bool decodeBitmap(const Entry& entry, IconImage* image)
{
    if (entry.size < BitmapHeaderBytes) {
        return false;
    }
    const uint8_t* header = entry.bytes;
    uint32_t headerSize = read32(header);
    int32_t width = static_cast<int32_t>(read32(header + 4));
    int32_t doubledHeight = static_cast<int32_t>(read32(header + 8));
    uint16_t bitCount = read16(header + 14);
    uint32_t compression = read32(header + 16);
    uint32_t coloursUsed = read32(header + 32);
    if (headerSize < BitmapHeaderBytes || headerSize > entry.size || compression != 0) {
        return false;
    }
    if (width < 1 || width > IconMaxSide || doubledHeight < 2 || doubledHeight > 2 * IconMaxSide) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return false;
    }
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(doubledHeight / 2);

    size_t paletteEntries = 0;
    if (bitCount <= 8) {
        // A palette has at most 2 to the power of bitCount colours, and a stored count of 0 means
        // all of them. At 4 bits, 0 or 300 gives 16, while 10 stays 10.
        size_t full = size_t(1) << bitCount;
        paletteEntries = coloursUsed == 0 || coloursUsed > full ? full : coloursUsed;
    }
    const size_t paletteOffset = headerSize;
    // The parts follow one another: header, palette of 4-byte colours, colour rows, mask rows. The
    // limits already checked on the header size, sides and palette keep these sums small.
    const size_t colourOffset = paletteOffset + paletteEntries * 4;
    const size_t colourRow = rowBytes(w, bitCount);
    const size_t maskOffset = colourOffset + colourRow * h;
    const size_t maskRow = rowBytes(w, 1);
    if (maskOffset > entry.size) {
        return false;
    }
    // Writers of 32-bit entries sometimes leave the mask out; their alpha channel is enough.
    const bool hasMask = maskOffset + maskRow * h <= entry.size;
    const uint8_t* palette = entry.bytes + paletteOffset;

    image->width = static_cast<int>(w);
    image->height = static_cast<int>(h);
    image->pixels.assign(w * h, 0);
    bool anyAlpha = false;
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* colours = entry.bytes + colourOffset + colourRow * row;
        // The file's first row is the bottom one, so row 0 is written to the last row of the
        // image.
        uint32_t* out = image->pixels.data() + (h - 1 - row) * w;
        for (size_t x = 0; x < w; ++x) {
            uint32_t pixel;
            if (bitCount == 32) {
                const uint8_t* p = colours + x * 4;
                pixel = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
                        static_cast<uint32_t>(p[1]) << 8 | p[0];
                anyAlpha = anyAlpha || p[3] != 0;
            } else if (bitCount == 24) {
                const uint8_t* p = colours + x * 3;
                pixel =
                    0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
            } else {
                size_t bit = x * bitCount;
                // Pixels are packed from the high bits down. At 4 bits, pixel 3 begins at bit 12:
                // byte 1, shifted by 8 - 4 - 4 = 0, which is the low half.
                size_t index = (colours[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                // An index beyond a shortened palette shows black.
                const uint8_t* p = index < paletteEntries ? palette + index * 4 : nullptr;
                pixel = p ? 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[1]) << 8 | p[0]
                          : 0xFF000000u;
            }
            out[x] = pixel;
        }
    }
    // A 32-bit entry whose alpha is all zero is an old-style one: the mask gives transparency.
    const bool useMask = hasMask && (bitCount != 32 || !anyAlpha);
    // With neither alpha nor a mask the image would be wholly invisible, so it is made opaque.
    if (bitCount == 32 && !useMask && !anyAlpha) {
        for (uint32_t& pixel : image->pixels) {
            pixel |= 0xFF000000u;
        }
    }
    if (useMask) {
        for (size_t row = 0; row < h; ++row) {
            const uint8_t* mask = entry.bytes + maskOffset + maskRow * row;
            uint32_t* out = image->pixels.data() + (h - 1 - row) * w;
            for (size_t x = 0; x < w; ++x) {
                // One bit per pixel, the leftmost in the highest bit; a set bit means transparent.
                bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
                out[x] = transparent ? 0 : out[x] | 0xFF000000u;
            }
        }
    }
    return true;
}

bool decodeEntry(const Entry& entry, IconImage* image)
{
    if (isPng(entry.bytes, entry.size)) {
        return decodePng(entry, image);
    }
    return decodeBitmap(entry, image);
}

// Better entries first: exact size, then larger ones nearest first, then smaller ones largest
// first; among equal sizes, more bits per pixel.
bool betterEntry(const Entry& a, const Entry& b, int side)
{
    // Lower ranks win. For side 32, an entry of 48 ranks 16, one of 256 ranks 224 and one of 16
    // ranks 256 + 32 - 16 = 272. Any smaller entry ranks above 256, so it comes after every larger
    // one.
    auto rank = [side](const Entry& e) {
        return e.side >= side ? e.side - side : IconMaxSide + side - e.side;
    };
    if (rank(a) != rank(b)) {
        return rank(a) < rank(b);
    }
    return a.bitCount > b.bitCount;
}

// Takes the nearest source pixel, without blending. From 48 to 32, column 2 reads column 2 * 48 /
// 32 = 3. As y and x stay below side, the source position stays inside the source.
void resample(const IconImage& source, int side, IconImage* image)
{
    IconImage scaled;
    scaled.width = side;
    scaled.height = side;
    scaled.pixels.resize(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        int sy = y * source.height / side;
        for (int x = 0; x < side; ++x) {
            int sx = x * source.width / side;
            scaled.pixels[static_cast<size_t>(y) * side + x] =
                source.pixels[static_cast<size_t>(sy) * source.width + sx];
        }
    }
    *image = std::move(scaled);
}

}  // namespace

bool readIconImage(const uint8_t* data, size_t size, int side, IconImage* image)
{
    if (!data || side < 1 || side > IconMaxSide || size < DirectoryBytes) {
        return false;
    }
    // An icon file begins with a zero word and then type 1.
    if (read16(data) != 0 || read16(data + 2) != 1) {
        return false;
    }
    size_t count = read16(data + 4);
    if (DirectoryBytes + count * EntryBytes > size) {
        return false;
    }

    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + DirectoryBytes + i * EntryBytes;
        size_t bytes = read32(e + 8);
        size_t offset = read32(e + 12);
        // The offset is tested first, so that size - offset cannot wrap. A bad entry is skipped
        // alone and the rest of the file is still used.
        if (offset > size || bytes > size - offset || bytes == 0) {
            continue;
        }
        Entry entry;
        entry.side = e[0] == 0 ? IconMaxSide : e[0];
        entry.bitCount = read16(e + 6);
        entry.bytes = data + offset;
        entry.size = bytes;
        entries.push_back(entry);
    }
    // The stable sort keeps entries of equal rank and depth in file order.
    std::stable_sort(entries.begin(), entries.end(),
                     [side](const Entry& a, const Entry& b) { return betterEntry(a, b, side); });
    for (const Entry& entry : entries) {
        IconImage decoded;
        if (!decodeEntry(entry, &decoded)) {
            continue;
        }
        // The decoded size decides, not the directory's, which may disagree with the image itself.
        if (decoded.width == side && decoded.height == side) {
            *image = std::move(decoded);
        } else {
            resample(decoded, side, image);
        }
        return true;
    }
    return false;
}

bool loadIconImage(const char* path, int side, IconImage* image)
{
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(path, IconFileMaxBytes, &bytes)) {
        return false;
    }
    return readIconImage(bytes.data(), bytes.size(), side, image);
}
