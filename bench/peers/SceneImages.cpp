// The scene's images for the peer libraries, decoded by the same decoder as Beatmire's.

#include "Scene.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <utility>

// Appends to the list, so it must start empty for ImageIndex to fit. Decoding asks for four
// channels, so files without alpha get 255. On failure the images loaded before stay in the list.
bool LoadSceneImages(const Scene& scene, std::vector<SceneImage>* images)
{
    for (const std::string& path : scene.texturePaths) {
        SceneImage image;
        int channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
        if (pixels == nullptr) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return false;
        }
        image.pixels.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
        stbi_image_free(pixels);
        image.opaque = true;
        // Starts at the first alpha byte and stops at the first one below 255.
        for (size_t i = 3; i < image.pixels.size() && image.opaque; i += 4) {
            image.opaque = image.pixels[i] == 255;
        }
        images->push_back(image);
    }
    SceneImage white;
    white.width = 1;
    white.height = 1;
    white.pixels.assign(4, 255);
    white.opaque = true;
    images->push_back(white);
    return true;
}

bool DrawsOpaque(const SceneImage& image, const SceneDraw& draw)
{
    // A modColor of 0x80FFFFFF rules out opaque drawing only while the square is modulated.
    return image.opaque && (!draw.modulated || (draw.modColor >> 24) == 0xFFu);
}

std::vector<uint8_t> BgraPixels(const SceneImage& image)
{
    std::vector<uint8_t> bgra(image.pixels);
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
        // Green and alpha stay in place: 1, 2, 3, 4 becomes 3, 2, 1, 4.
        std::swap(bgra[i], bgra[i + 2]);
    }
    return bgra;
}
