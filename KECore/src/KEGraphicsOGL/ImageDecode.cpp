// The one copy of the PNG decoder in the program: the bounded decoding of texture images and of
// the PNG images other readers hand over.

#include "ImageDecode.h"

#include "Platform/Platform.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The pixels of the largest image within the bound stored without compression, and room for the
// file's framing.
constexpr long MaxImageFileBytes = 4L * MaxImageSide * MaxImageSide + (16L << 20);

// Every chunk of a PNG file lies within the file. The decoder sizes its buffer for the image data
// from the chunks' declared lengths before it reads them, so a few damaged bytes declaring a
// gigabyte would cost a gigabyte's allocation before the file is found short.
bool ChunksFitTheFile(const uint8_t* bytes, size_t size)
{
    constexpr size_t SignatureSize = 8;
    constexpr size_t FramingSize = 12;  // length, type and check of a chunk
    for (size_t at = SignatureSize; at < size;) {
        if (size - at < FramingSize) {
            return false;
        }
        size_t length = (size_t(bytes[at]) << 24) | (size_t(bytes[at + 1]) << 16) |
                        (size_t(bytes[at + 2]) << 8) | size_t(bytes[at + 3]);
        if (length > size - at - FramingSize) {
            return false;
        }
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            return true;
        }
        at += FramingSize + length;
    }
    return true;
}

}  // namespace

bool DecodePngImage(const uint8_t* bytes, size_t size, int maxSide, DecodedImage* image)
{
    *image = DecodedImage{0, 0, nullptr};
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        return false;
    }
    int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channelsInFile)) {
        return false;
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide || !ChunksFitTheFile(bytes, size)) {
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channelsInFile, 4);
    if (pixels == nullptr) {
        return false;
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        stbi_image_free(pixels);
        return false;
    }
    *image = DecodedImage{width, height, pixels};
    return true;
}

bool DecodeTextureImage(const uint8_t* bytes, size_t size, int maxSide, DecodedImage* image)
{
    if (!DecodePngImage(bytes, size, maxSide, image)) {
        return false;
    }
    const int width = image->width;
    const int height = image->height;
    uint8_t* pixels = image->pixels;

    // OpenGL takes the bottom row first. The decoder's own flip is a setting shared by every
    // thread, so the rows are swapped here.
    size_t rowBytes = static_cast<size_t>(width) * 4;
    uint8_t* swap = static_cast<uint8_t*>(std::malloc(rowBytes));
    if (swap == nullptr) {
        FreeDecodedImage(image);
        return false;
    }
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = pixels + static_cast<size_t>(top) * rowBytes;
        uint8_t* lower = pixels + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(swap, upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, swap, rowBytes);
    }
    std::free(swap);
    return true;
}

void FreeDecodedImage(DecodedImage* image)
{
    stbi_image_free(image->pixels);
    *image = DecodedImage{0, 0, nullptr};
}

bool ReadImageFile(const char* nativePath, std::vector<uint8_t>* bytes)
{
    if (!PlatformReadFile(nativePath, MaxImageFileBytes, bytes) || bytes->empty()) {
        bytes->clear();
        return false;
    }
    return true;
}
