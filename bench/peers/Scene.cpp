/*
 * Saves a scene as text and reads it back, and turns a square's fields into the image index, tint
 * bytes and window corners a renderer needs. WriteScene and ReadScene must change together, since
 * the reader follows the writer's order of header, clear colour, counted images and counted draws.
 * ReadScene appends to the scene's lists, so it expects an empty scene, and a failed read leaves
 * the part already read in it.
 */
#include "Scene.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const sceneHeader = "beatmire-scene 1";
const float WorldWidth = 800.0f;
const char* const CopyPrefix = "copy ";

}  // namespace

bool WriteScene(const char* path, const Scene& scene)
{
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "%s\nclear %08X\ntextures %zu\n", sceneHeader, scene.clearColor,
                 scene.texturePaths.size());
    for (size_t i = 0; i < scene.texturePaths.size(); ++i) {
        // frameCopies may be shorter than texturePaths; an image past its end is written as no
        // copy.
        bool copy = i < scene.frameCopies.size() && scene.frameCopies[i];
        std::fprintf(file, "%s%s\n", copy ? CopyPrefix : "", scene.texturePaths[i].c_str());
    }
    std::fprintf(file, "draws %zu\n", scene.draws.size());
    // Nine significant digits give every float back exactly.
    for (const SceneDraw& d : scene.draws) {
        std::fprintf(file, "%d %d %08X %.9g %.9g %.9g %.9g %.9g\n", d.texture, d.modulated ? 1 : 0,
                     d.modColor, d.x, d.y, d.scaleX, d.scaleY, d.rotation);
    }
    return std::fclose(file) == 0;
}

bool ReadScene(const char* path, Scene* scene)
{
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return false;
    }
    char line[4096];
    size_t count = 0;
    // The space that ends the format eats the newline after the count; without it the first fgets
    // would return an empty path.
    bool ok = std::fgets(line, sizeof(line), file) != nullptr &&
              std::strncmp(line, sceneHeader, std::strlen(sceneHeader)) == 0 &&
              std::fscanf(file, "clear %X textures %zu ", &scene->clearColor, &count) == 2 && count < 100000;
    for (size_t i = 0; ok && i < count; ++i) {
        ok = std::fgets(line, sizeof(line), file) != nullptr;
        line[std::strcspn(line, "\n")] = '\0';
        bool copy = std::strncmp(line, CopyPrefix, std::strlen(CopyPrefix)) == 0;
        scene->texturePaths.push_back(copy ? line + std::strlen(CopyPrefix) : line);
        scene->frameCopies.push_back(copy);
    }
    ok = ok && std::fscanf(file, "draws %zu", &count) == 1 && count < 1000000;
    for (size_t i = 0; ok && i < count; ++i) {
        SceneDraw d;
        int modulated = 0;
        // The range check lets ImageIndex index the loaded images unchecked, with -1 as the one
        // negative value allowed.
        ok = std::fscanf(file, "%d %d %X %f %f %f %f %f", &d.texture, &modulated, &d.modColor, &d.x, &d.y,
                         &d.scaleX, &d.scaleY, &d.rotation) == 8 &&
             d.texture >= -1 && d.texture < static_cast<int>(scene->texturePaths.size());
        d.modulated = modulated != 0;
        scene->draws.push_back(d);
    }
    std::fclose(file);
    return ok;
}

int ImageIndex(const Scene& scene, const SceneDraw& draw)
{
    // With three paths, -1 becomes 3, the place of the white image.
    return draw.texture >= 0 ? draw.texture : static_cast<int>(scene.texturePaths.size());
}

void DrawTint(const SceneDraw& draw, uint8_t tint[4])
{
    // All ones leaves the texels as they are. A modColor of 0x80FF4020 gives the bytes FF, 40, 20,
    // 80.
    uint32_t c = draw.modulated ? draw.modColor : 0xFFFFFFFFu;
    tint[0] = static_cast<uint8_t>(c >> 16);
    tint[1] = static_cast<uint8_t>(c >> 8);
    tint[2] = static_cast<uint8_t>(c);
    tint[3] = static_cast<uint8_t>(c >> 24);
}

void DrawCorners(const SceneDraw& draw, int width, int height, float corners[8])
{
    // A 1920 x 1080 window gives min(1920, 1440) = 1440, so zoom is 1.8.
    float fitted = std::fmin(static_cast<float>(width), static_cast<float>(height) * 4.0f / 3.0f);
    float zoom = fitted / WorldWidth;
    float c = std::cos(draw.rotation);
    float s = std::sin(draw.rotation);
    // The unit square's corners at the image's top-left, top-right, bottom-right, bottom-left.
    const float local[8] = {-0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, -0.5f};
    for (int i = 0; i < 4; ++i) {
        // Scale comes first, then rotation, then the move to x, y; another order would skew the
        // square or swing it about the origin.
        float lx = local[2 * i] * draw.scaleX;
        float ly = local[2 * i + 1] * draw.scaleY;
        float wx = draw.x + c * lx - s * ly;
        float wy = draw.y + s * lx + c * ly;
        // The world's origin lands on the window's centre and y turns over: at 1920 x 1080, world
        // (100, 50) becomes (1140, 450).
        corners[2 * i] = wx * zoom + static_cast<float>(width) * 0.5f;
        corners[2 * i + 1] = static_cast<float>(height) * 0.5f - wy * zoom;
    }
}
