// Measures how well each kind of shot stands out against every tile a room is made of, by the
// contrast ratio of relative luminances, (lighter + 0.05) / (darker + 0.05). A shot is drawn in two
// tones, its light body (the image's light pixels times the game's tint) inside a dark rim: over
// a pixel of a tile it shows by whichever of the two contrasts more with that pixel. The figure
// for a shot and a tile is the contrast that 95 % of the tile's pixels (seen over the floor) give
// at least. Prints one table and ends with status 1 when any pair falls below 3:1.
//
//   notecontrast DATA_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/ShotColors.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

constexpr double Required = 3.0;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

bool Load(const std::string& path, Image* image)
{
    int n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &image->width, &image->height, &n, 4);
    if (pixels == nullptr) {
        std::fprintf(stderr, "notecontrast: cannot read %s\n", path.c_str());
        return false;
    }
    image->rgba.assign(pixels, pixels + static_cast<size_t>(image->width) * image->height * 4);
    stbi_image_free(pixels);
    return true;
}

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb PixelAt(const Image& image, size_t i, double* alpha)
{
    const uint8_t* p = &image.rgba[i * 4];
    *alpha = p[3] / 255.0;
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// The mean colour of the opaque pixels.
Rgb MeanColour(const Image& image)
{
    Rgb sum;
    double count = 0;
    for (size_t i = 0; i < image.rgba.size() / 4; ++i) {
        double alpha = 0;
        Rgb c = PixelAt(image, i, &alpha);
        sum.r += c.r * alpha;
        sum.g += c.g * alpha;
        sum.b += c.b * alpha;
        count += alpha;
    }
    return count > 0 ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
}

struct Tones {
    double body = 0;
    double rim = 0;
};

// The luminances of the shot's light body and of its dark rim, of its opaque pixels, tinted.
Tones ShotTones(const Image& shot, uint32_t tint)
{
    const double tr = ((tint >> 16) & 0xFF) / 255.0, tg = ((tint >> 8) & 0xFF) / 255.0,
                 tb = (tint & 0xFF) / 255.0;
    Rgb body, rim;
    double bodyCount = 0, rimCount = 0;
    for (size_t i = 0; i < shot.rgba.size() / 4; ++i) {
        double alpha = 0;
        Rgb c = PixelAt(shot, i, &alpha);
        if (alpha < 0.99) {
            continue;
        }
        Rgb tinted{c.r * tr, c.g * tg, c.b * tb};
        Rgb& sum = Luminance(c) >= 0.5 ? body : rim;
        double& count = Luminance(c) >= 0.5 ? bodyCount : rimCount;
        sum.r += tinted.r;
        sum.g += tinted.g;
        sum.b += tinted.b;
        count += 1;
    }
    Tones tones;
    if (bodyCount > 0) {
        tones.body = Luminance({body.r / bodyCount, body.g / bodyCount, body.b / bodyCount});
    }
    tones.rim = rimCount > 0 ? Luminance({rim.r / rimCount, rim.g / rimCount, rim.b / rimCount}) : tones.body;
    return tones;
}

// The contrast that 95 % of the tile's pixels, each seen over the floor, give at least.
double TileContrast(const Image& tile, const Rgb& floor, const Tones& shot)
{
    std::vector<double> values;
    for (size_t i = 0; i < tile.rgba.size() / 4; ++i) {
        double alpha = 0;
        Rgb c = PixelAt(tile, i, &alpha);
        Rgb seen{c.r * alpha + floor.r * (1 - alpha), c.g * alpha + floor.g * (1 - alpha),
                 c.b * alpha + floor.b * (1 - alpha)};
        const double background = Luminance(seen);
        values.push_back(std::max(Contrast(shot.body, background), Contrast(shot.rim, background)));
    }
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 20];
}

struct Shot {
    const char* name;
    const char* path;
    uint32_t tint;  // 0xAARRGGBB, as the game tints the image
};

struct Tile {
    const char* name;
    const char* path;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: notecontrast DATA_FOLDER\n");
        return 2;
    }
    const std::string data = argv[1];
    const Shot shots[] = {
        {"enemy note", "Bullets/QuarterNoteWhite.png", EnemyShotColor},
        {"cowboy's rest", "Bullets/QuarterRestWhite.png", StunShotColor},
        {"note sent back", "Bullets/NoteSentBackWhite.png", PlayerShotColor},
    };
    const Tile tiles[] = {
        {"floor", "Environment/Floor2.png"},  {"wall", "Obstacles/walls.png"},
        {"hole", "Obstacles/hole.png"},       {"gum", "Obstacles/gum.png"},
        {"spikes", "Obstacles/CDbroken.png"},
    };

    Image floor;
    if (!Load(data + "/" + tiles[0].path, &floor)) {
        return 2;
    }
    const Rgb floorMean = MeanColour(floor);
    Tones tones[3];
    for (int s = 0; s < 3; ++s) {
        Image image;
        if (!Load(data + "/" + shots[s].path, &image)) {
            return 2;
        }
        tones[s] = ShotTones(image, shots[s].tint);
    }

    bool allPass = true;
    std::printf("| tile | %s | %s | %s |\n|---|---|---|---|\n", shots[0].name, shots[1].name, shots[2].name);
    for (const Tile& tile : tiles) {
        Image image;
        if (!Load(data + "/" + tile.path, &image)) {
            return 2;
        }
        std::printf("| %s |", tile.name);
        for (int s = 0; s < 3; ++s) {
            const double ratio = TileContrast(image, floorMean, tones[s]);
            allPass = allPass && ratio >= Required;
            std::printf(" %.1f:1%s |", ratio, ratio >= Required ? "" : " (below 3:1)");
        }
        std::printf("\n");
    }
    for (int s = 0; s < 3; ++s) {
        std::printf("%s: body %.3f, rim %.3f\n", shots[s].name, tones[s].body, tones[s].rim);
    }
    return allPass ? 0 : 1;
}
