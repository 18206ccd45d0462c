#pragma once
// PNG files decoded into 8-bit RGBA pixels, for readers that want the pixels themselves (the
// window icon) rather than a texture. Nothing here touches OpenGL or shared state, so it runs on
// any thread and can be driven with arbitrary bytes.

#include <cstddef>
#include <cstdint>

// 8-bit RGBA; null pixels when there is no image.
struct DecodedImage {
    int width;
    int height;
    uint8_t* pixels;
};

// Decodes a PNG file's bytes, the image's top row first. False, with nothing allocated, when they
// are not a PNG image the decoder reads, when a chunk claims to reach past the file's end, or when
// the image is wider or higher than maxSide (checked from the file's header before anything is
// decoded).
bool DecodePngImage(const uint8_t* bytes, size_t size, int maxSide, DecodedImage* image);
void FreeDecodedImage(DecodedImage* image);
