#pragma once
// Image files turned into the pixels a texture is made of. Nothing here touches OpenGL or shared
// state, so it runs on any thread and can be driven with arbitrary bytes.

#include "KEImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// No image wider or higher than this is decoded, whatever the device could take: a larger one
// would cost seconds and gigabytes before it could be refused.
constexpr int MaxImageSide = 8192;

// Decodes an image file's bytes into RGBA, the image's bottom row first. False, with nothing
// allocated, when they are not an image the decoder reads or when the image is wider or higher
// than maxSide (checked from the file's header before anything is decoded).
bool DecodeTextureImage(const uint8_t* bytes, size_t size, int maxSide, DecodedImage* image);

// Reads a whole file. False when it cannot be opened or read, or is longer than any image within
// MaxImageSide can need.
bool ReadImageFile(const char* nativePath, std::vector<uint8_t>* bytes);
