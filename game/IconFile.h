#pragma once
// A reader of Windows icon files (.ico) for the window icons: BMP-style entries of 1, 4, 8, 24
// and 32 bits per pixel and PNG-compressed entries. Every offset and size in the file is checked
// against the file before it is used, so a damaged file yields no image rather than a crash.

#include <cstddef>
#include <cstdint>
#include <vector>

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
};

// The largest image side an icon file can describe.
constexpr int IconMaxSide = 256;

// The image of the given size (1 to IconMaxSide) from the icon file's bytes: the entry of exactly
// that size with the most bits per pixel, else the nearest larger one, else the largest smaller
// one, resampled to the size. Entries that cannot be decoded are passed over. False when no
// entry can be decoded.
bool readIconImage(const uint8_t* data, size_t size, int side, IconImage* image);
// The same from a file; false when the file cannot be read.
bool loadIconImage(const char* path, int side, IconImage* image);
