// Any bytes as an image file, read and decoded as the texture loader reads and decodes one: the
// decoder must stay inside them, and an image it gives is whole and within the side bound.

#include "KEGraphicsOGL/ImageDecode.h"
#include "FuzzTargets.h"

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Small enough that no input costs more than 16 KB of pixels; the bound is checked
// by the same steps whatever its value.
constexpr int FuzzMaxSide = 64;

}  // namespace

bool fuzzImage(const uint8_t* data, size_t size)
{
    static int file = memfd_create("image", 0);
    if (file < 0 || ftruncate(file, 0) != 0 ||
        (size > 0 && pwrite(file, data, size, 0) != static_cast<ssize_t>(size)))
        return true;
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/self/fd/%d", file);
    std::vector<uint8_t> bytes;
    if (!ReadImageFile(path, &bytes))
        return size == 0;
    if (bytes.size() != size)
        return false;
    DecodedImage image;
    if (!DecodeTextureImage(bytes.data(), bytes.size(), FuzzMaxSide, &image))
        return image.pixels == nullptr;
    bool ok = image.pixels != nullptr && image.width >= 1 && image.height >= 1 &&
              image.width <= FuzzMaxSide && image.height <= FuzzMaxSide;
    if (ok) {
        // Every pixel is there: the sanitizer sees any read past the buffer.
        volatile uint8_t sum = 0;
        size_t total = static_cast<size_t>(image.width) * image.height * 4;
        for (size_t i = 0; i < total; i += 61)
            sum = static_cast<uint8_t>(sum + image.pixels[i]);
        sum = static_cast<uint8_t>(sum + image.pixels[total - 1]);
    }
    FreeDecodedImage(&image);
    return ok;
}
