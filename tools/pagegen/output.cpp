/*
 * Moves pictures between disk and premultiplied float canvases. Write encodes a finished page as
 * PNG and counts each failure in its Output, so that a run can go on and still end in an error.
 * LoadSprite decodes a sprite into a canvas, and PlaceSprite scales, turns, tints and blends such
 * a canvas into a page. An empty canvas stands for a sprite that did not load, and placing it
 * draws nothing.
 */
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pagegen.h"

namespace pagegen {

namespace {

// Tests the fourth byte of each pixel; a single alpha of 254 is enough to keep the alpha channel
// in the file.
bool Opaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

void Output::Write(const std::string& relativePath, const Canvas& canvas) {
    const std::string path = dataDir + "/" + relativePath;
    bool ok = false;
    std::vector<uint8_t> rgba = artkit::ToRgba8(canvas);
    if (Opaque(rgba)) {
        // Full-screen pages have no transparency: three channels keep them a quarter smaller.
        std::vector<uint8_t> rgb;
        rgb.reserve(rgba.size() / 4 * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
        // Both settings are globals of stb and stay in force for later writes; filter -1 lets the
        // encoder choose a filter for each row.
        stbi_write_png_compression_level = 9;
        stbi_write_force_png_filter = -1;
        std::vector<uint8_t> png;
        stbi_write_png_to_func(
            [](void* ctx, void* data, int size) {
                auto* bytes = static_cast<std::vector<uint8_t>*>(ctx);
                bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
            },
            &png, canvas.width, canvas.height, 3, rgb.data(), canvas.width * 3);
        // The encoder's own result is not looked at, so an empty buffer is the sign that encoding
        // failed.
        ok = !png.empty() && artkit::WriteFileBytes(path, png);
    } else {
        ok = artkit::WritePng(canvas, path);
    }
    if (!ok) {
        std::fprintf(stderr, "pagegen: cannot write %s\n", path.c_str());
        ++failures;
    }
}

// Asks for four channels whatever the file holds, so the copy can step by four. A sprite that
// fails to load is reported but not added to failures.
Canvas LoadSprite(const Output& out, const std::string& relativePath) {
    const std::string path = out.spriteDir + "/" + relativePath;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        // The sprites come from the sprite generator; a page still draws without one.
        std::fprintf(stderr, "pagegen: no sprite %s; the page is drawn without it\n", path.c_str());
        return Canvas();
    }
    Canvas canvas(w, h);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const float a = pixels[i * 4 + 3] / 255.0f;
        // Colour is stored multiplied by alpha, as PlaceSprite's blending needs: red 200 at alpha
        // 128 becomes 0.784 * 0.502 = 0.394.
        for (int c = 0; c < 3; ++c) canvas.pixels[i * 4 + c] = pixels[i * 4 + c] / 255.0f * a;
        canvas.pixels[i * 4 + 3] = a;
    }
    stbi_image_free(pixels);
    return canvas;
}

void PlaceSprite(Canvas& canvas, const Canvas& sprite, float cx, float cy, float w, float h,
                 Color tint, float rotation) {
    if (sprite.width == 0 || sprite.height == 0) return;
    // The smaller ratio keeps the proportions: a 100x50 sprite in a 60x60 box is scaled by 0.6 to
    // 60x30, centred on (cx, cy).
    const float scale = std::min(w / sprite.width, h / sprite.height);
    const float hw = sprite.width * scale * 0.5f, hh = sprite.height * scale * 0.5f;
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Half the diagonal plus a pixel covers the sprite at any angle; the bounds are then clipped
    // to the canvas.
    const float reach = std::sqrt(hw * hw + hh * hh) + 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - reach)));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(cx + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - reach)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(cy + reach)));
    // Premultiplied texels outside the sprite are transparent, so edges fade out smoothly.
    auto texel = [&](int x, int y, int ch) {
        if (x < 0 || y < 0 || x >= sprite.width || y >= sprite.height) return 0.0f;
        return sprite.At(x, y)[ch];
    };
    const float tintRgba[4] = {tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Into the sprite's frame: undo the rotation (clockwise on screen), then the scale.
            const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
            const float lx = c * dx + s * dy, ly = -s * dx + c * dy;
            const float u = (lx + hw) / scale - 0.5f, v = (ly + hh) / scale - 0.5f;
            if (u < -1.0f || v < -1.0f || u > sprite.width || v > sprite.height) continue;
            // Floor, not a plain cast: u = -0.3 must give texel -1 with weight 0.7, where
            // truncation would give 0 and a negative weight.
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            const float fu = u - iu, fv = v - iv;
            float p[4];
            for (int ch = 0; ch < 4; ++ch) {
                const float top = texel(iu, iv, ch) * (1 - fu) + texel(iu + 1, iv, ch) * fu;
                const float bottom = texel(iu, iv + 1, ch) * (1 - fu) + texel(iu + 1, iv + 1, ch) * fu;
                p[ch] = (top * (1 - fv) + bottom * fv) * tintRgba[ch];
            }
            if (p[3] <= 0.0f) continue;
            float* d = canvas.At(px, py);
            const float k = 1.0f - p[3];
            for (int ch = 0; ch < 4; ++ch) d[ch] = p[ch] + d[ch] * k;
        }
    }
}

}  // namespace pagegen
