#pragma once
// A frame of textured unit squares as a file: the clear colour, the images by path and, in draw
// order, each square's image, modulation and transform in the world the camera shows (800 x 600
// centred on the origin, y up). room_bench writes the densest room's frame this way, and every
// program of the peer comparison reads it and draws it with its own library.

#include <cstdint>
#include <string>
#include <vector>

struct SceneDraw {
    int texture;  // index into texturePaths, or -1 for an untextured (white) square
    bool modulated;
    uint32_t modColor;  // 0xAARRGGBB, used when modulated
    float x, y, scaleX, scaleY, rotation;
};

struct Scene {
    uint32_t clearColor = 0xFF000000u;
    std::vector<std::string> texturePaths;
    // Per image, whether the game drew it as a copy of its own frame put back (a line "copy PATH"
    // in the file): the room's still layer, which Beatmire replays so and the peers as a square.
    std::vector<bool> frameCopies;
    std::vector<SceneDraw> draws;
};

bool WriteScene(const char* path, const Scene& scene);
// False when the file is missing or not a whole scene.
bool ReadScene(const char* path, Scene* scene);

// 8-bit RGBA pixels, the top row first.
struct SceneImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool opaque = false;  // no pixel's alpha below 255
};

// Whether a square covers what is below it whole: an opaque image at a tint alpha of 255, which
// every library here can draw without blending.
bool DrawsOpaque(const SceneImage& image, const SceneDraw& draw);

// The scene's images in order, then a white 1 x 1 image for the untextured squares; false when
// one cannot be read (SceneImages.cpp, for the programs that do not decode images themselves).
bool LoadSceneImages(const Scene& scene, std::vector<SceneImage>* images);
int ImageIndex(const Scene& scene, const SceneDraw& draw);
// The image's pixels as bytes b, g, r, a: the window's own order, which a library may upload as it
// stands.
std::vector<uint8_t> BgraPixels(const SceneImage& image);

// The colour a square's texels are multiplied by, as bytes r, g, b, a.
void DrawTint(const SceneDraw& draw, uint8_t tint[4]);

// The window pixels (from the top-left corner, y down) of a square's corners in the order the
// image's top-left, top-right, bottom-right and bottom-left corners land on, for a window of
// width x height that fits the world's 4:3 into its largest centred rectangle, as the game does.
void DrawCorners(const SceneDraw& draw, int width, int height, float corners[8]);
