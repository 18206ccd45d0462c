/*
 * Moves images between files and canvases: finished canvases are encoded as PNG and written under
 * the data directory, and sprites are read into canvases and composited onto pages. Canvases hold
 * premultiplied RGBA floats, so LoadSprite converts on the way in, and PlaceSprite can interpolate
 * and blend the texels as they are. A file that cannot be read or written is reported on stderr
 * and counted in Output::failures; the run goes on, so that count is what tells whether the output
 * is complete.
 */
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Pagegen.h"

namespace pagegen {

namespace {

// Opaque as stored: every alpha rounds to 255.
bool Opaque(const Canvas& canvas) {
    for (size_t i = 3; i < canvas.pixels.size(); i += 4)
        if (canvas.pixels[i] < 254.5f / 255.0f) return false;
    return true;
}

}  // namespace

void Output::Write(const std::string& relativePath, const Canvas& canvas) {
    const std::string path = dataDir + "/" + relativePath;
    // Full-screen pages have no transparency: without the alpha channel they are smaller.
    const std::vector<uint8_t> png = Opaque(canvas) ? artkit::EncodeOpaquePng(canvas) : artkit::EncodePng(canvas);
    // An empty encoding counts as a failure and is not written.
    if (png.empty() || !artkit::WriteFileBytes(path, png)) {
        std::fprintf(stderr, "pagegen: cannot write %s\n", path.c_str());
        ++failures;
    }
}

Canvas LoadSprite(Output& out, const std::string& relativePath) {
    const std::string path = out.spriteDir + "/" + relativePath;
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so the loop below can rely on four bytes per
    // pixel; n receives the file's own channel count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        // The pages must show the game's own sprites: without them the output is incomplete.
        std::fprintf(stderr, "pagegen: cannot read the sprite %s\n", path.c_str());
        ++out.failures;
        return Canvas();
    }
    Canvas canvas(w, h);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const float a = pixels[i * 4 + 3] / 255.0f;
        // stb_image gives straight alpha, so the colour is multiplied here: 200 with alpha 128
        // becomes 0.784 * 0.502 = 0.394.
        for (int c = 0; c < 3; ++c) canvas.pixels[i * 4 + c] = pixels[i * 4 + c] / 255.0f * a;
        canvas.pixels[i * 4 + 3] = a;
    }
    stbi_image_free(pixels);
    return canvas;
}

void PlaceSprite(Canvas& canvas, const Canvas& sprite, float cx, float cy, float w, float h,
                 Color tint, float rotation) {
    if (sprite.width == 0 || sprite.height == 0) return;
    // The smaller ratio keeps the proportions: a sprite of 64 x 32 in a box of 130 x 130 becomes
    // 130 x 65.
    const float scale = std::min(w / sprite.width, h / sprite.height);
    const float hw = sprite.width * scale * 0.5f, hh = sprite.height * scale * 0.5f;
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Half the diagonal covers the sprite at any rotation; the extra pixel leaves room for the
    // soft edge.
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
            // Texel centres lie at half positions, hence the 0.5: at scale 2, a point 1 pixel
            // inside the left edge gives u = 0, the middle of the first texel.
            const float u = (lx + hw) / scale - 0.5f, v = (ly + hh) / scale - 0.5f;
            if (u < -1.0f || v < -1.0f || u > sprite.width || v > sprite.height) continue;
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
