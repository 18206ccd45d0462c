// The drawing kit's own guarantees: fills match their shapes pixel for pixel, PNGs decode to
// exactly the pixels written, and transparent pixels carry their neighbours' colour.
#include <gtest/gtest.h>

#include "Artkit.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace artkit;

// Fill skips whole blocks that one distance sample shows to lie inside or outside; the result
// must equal the plain pixel-by-pixel coverage everywhere, also for shapes whose distance is
// only approximate (ellipses) or built from parts (text, unions, cut-outs).
TEST(Artkit, FillEqualsPerPixelCoverage) {
    const auto font = LoadFont(DejaVuPath("DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(font);
    const struct {
        const char* name;
        Shape shape;
    } cases[] = {
        {"circle", Circle(100, 90, 70)},
        {"thin ellipse", Ellipse(100, 90, 85, 6, 0.4f)},
        {"tall ellipse", Ellipse(100, 90, 12, 80)},
        {"turned rounded rectangle", RoundRect(100, 90, 150, 40, 12, 0.7f)},
        {"star", Star(100, 90, 80, 30, 5)},
        {"ring", Ring(100, 90, 60, 5)},
        {"cut-out", Subtract(Circle(100, 90, 80), Ellipse(120, 80, 50, 30))},
        {"text", TextShapeCentered(*font, "Beat", 90, 100, 90)},
        {"bezier", Bezier({10, 170}, {60, 0}, {140, 180}, {190, 20}, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(200, 180);
        Fill(canvas, c.shape, palette::White);
        float worst = 0.0f;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                worst = std::max(worst, std::fabs(canvas.At(x, y)[3] - Coverage(c.shape, x + 0.5f, y + 0.5f)));
        EXPECT_LT(worst, 1e-6f);
    }
}

TEST(Artkit, CircleCoversItsArea) {
    Canvas canvas(64, 64);
    Fill(canvas, Circle(32, 32, 20), palette::White);
    double area = 0;
    for (size_t i = 3; i < canvas.pixels.size(); i += 4) area += canvas.pixels[i];
    EXPECT_NEAR(area, 3.14159265 * 400, 3.14159265 * 400 * 0.002);
}

// Every row filter of the encoder must invert exactly: noise, flat runs, gradients and
// transparent areas on an odd size push each row to a different filter.
TEST(Artkit, PngDecodesToTheWrittenPixels) {
    Canvas canvas(37, 23);
    uint32_t seed = 12345;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            float* p = canvas.At(x, y);
            const float a = (y % 5 == 0) ? 0.0f : (x < 12 ? 1.0f : ((seed >> 8) & 0xFF) / 255.0f);
            const float r = y < 8 ? ((seed >> 16) & 0xFF) / 255.0f : x / 36.0f;
            const float g = y < 8 ? ((seed >> 24) & 0xFF) / 255.0f : 0.5f;
            p[0] = r * a;
            p[1] = g * a;
            p[2] = (x * y % 7) / 6.0f * a;
            p[3] = a;
        }
    }
    const std::vector<uint8_t> expected = ToRgba8(canvas);
    const std::vector<uint8_t> png = EncodePng(canvas);
    int w = 0, h = 0, n = 0;
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(std::vector<uint8_t>(decoded, decoded + expected.size()) == expected);
    stbi_image_free(decoded);
    EXPECT_TRUE(EncodePng(Canvas()).empty());
}

TEST(Artkit, TransparentPixelsBorrowTheColourBesideThem) {
    Canvas canvas(12, 1);
    float* red = canvas.At(5, 0);
    red[0] = 1.0f;
    red[3] = 1.0f;
    const std::vector<uint8_t> rgba = ToRgba8(canvas);
    auto pixel = [&](int x) { return std::vector<int>(rgba.begin() + x * 4, rgba.begin() + x * 4 + 4); };
    EXPECT_EQ(pixel(5), (std::vector<int>{255, 0, 0, 255}));
    // Neighbours a few pixels deep take the red at alpha 0, so filtering shows no dark fringe.
    EXPECT_EQ(pixel(4), (std::vector<int>{255, 0, 0, 0}));
    EXPECT_EQ(pixel(8), (std::vector<int>{255, 0, 0, 0}));
    EXPECT_EQ(pixel(9), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
