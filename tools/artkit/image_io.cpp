// PNG and ICO output.
#include "artkit.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace artkit {

namespace {

// Values outside 0 to 1 are clamped first, as the cast to a byte would otherwise wrap. 0.5 becomes
// 127.5 and rounds to 128.
uint8_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

void AppendBytes(std::vector<uint8_t>* out, const void* data, int size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// Writes the low byte first, as the ICO format requires: 0x1234 is stored as 34 12. Put32 builds
// on this by writing the low half first.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// How far transparent pixels borrow colour from their visible neighbours.
constexpr int BleedDepth = 3;

}  // namespace

// Turns the canvas's premultiplied colours into straight ones, then spreads colour into nearby
// transparent pixels. Otherwise those would stay black and could darken the edges when the image
// is scaled with filtering.
std::vector<uint8_t> ToRgba8(const Canvas& canvas) {
    const int w = canvas.width, h = canvas.height;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    std::vector<uint8_t> known(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float* p = canvas.At(x, y);
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            const uint8_t a = ToByte(p[3]);
            // Alpha that rounds to 0 counts as transparent, which also keeps the division below
            // away from zero.
            if (a == 0) continue;
            // A red of 0.25 at alpha 0.5 is a straight 0.5 and is stored as 128.
            for (int c = 0; c < 3; ++c) o[c] = ToByte(p[c] / p[3]);
            o[3] = a;
            known[static_cast<size_t>(y) * w + x] = 1;
        }
    }
    // Grow the colours outwards ring by ring into the transparent area (alpha stays 0).
    for (int pass = 0; pass < BleedDepth; ++pass) {
        // New pixels are marked in a copy, so that a pass reads only colours known before it
        // began. Marking them in known would let colour run along the scan direction within one
        // pass.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<size_t>(ny) * w + nx]) continue;
                        const uint8_t* n = &out[(static_cast<size_t>(ny) * w + nx) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += n[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
                // Adding half the count rounds to nearest: a sum of 5 over 2 neighbours gives 3,
                // not 2.
                for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
                next[static_cast<size_t>(y) * w + x] = 1;
            }
        }
        known.swap(next);
    }
    return out;
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
    // Fixed encoder settings keep the bytes identical from run to run.
    stbi_write_png_compression_level = 9;
    stbi_write_force_png_filter = -1;
    const std::vector<uint8_t> rgba = ToRgba8(canvas);
    std::vector<uint8_t> out;
    // The encoder hands its output to the callback, which appends it to out. If encoding fails the
    // callback isn't called and the result stays empty, which WritePng and WriteIco take as
    // failure.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { AppendBytes(static_cast<std::vector<uint8_t>*>(ctx), data, size); },
        &out, canvas.width, canvas.height, 4, rgba.data(), canvas.width * 4);
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const std::filesystem::path p(path);
    // An error here isn't reported on its own; if the folder is missing, the open below fails and
    // returns false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write. Its result counts too,
    // because buffered bytes may only reach the disk at that point.
    return std::fclose(f) == 0 && ok;
}

bool WritePng(const Canvas& canvas, const std::string& path) {
    const std::vector<uint8_t> png = EncodePng(canvas);
    if (png.empty()) return false;
    return WriteFileBytes(path, png);
}

// Each image is stored as a complete PNG. All are checked and encoded before the file is opened,
// so a null, empty or oversized canvas leaves an existing file untouched.
bool WriteIco(const std::vector<const Canvas*>& images, const std::string& path) {
    if (images.empty()) return false;
    std::vector<std::vector<uint8_t>> pngs;
    for (const Canvas* c : images) {
        if (!c || c->width < 1 || c->height < 1 || c->width > 256 || c->height > 256) return false;
        pngs.push_back(EncodePng(*c));
        if (pngs.back().empty()) return false;
    }
    std::vector<uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // type: icon
    Put16(out, static_cast<uint32_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image, at 38 for two
    // images. Each entry then moves the offset on by its PNG's size.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i]->width & 0xFF));  // 256 is written as 0
        out.push_back(static_cast<uint8_t>(images[i]->height & 0xFF));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        Put16(out, 1);     // colour planes
        Put16(out, 32);    // bits per pixel
        Put32(out, static_cast<uint32_t>(pngs[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(pngs[i].size());
    }
    // The PNGs must follow in the order of their entries, or the offsets written above would point
    // at the wrong image.
    for (const auto& png : pngs) out.insert(out.end(), png.begin(), png.end());
    return WriteFileBytes(path, out);
}

}  // namespace artkit
