// PNG and ICO output.
#include "Artkit.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace artkit {

namespace {

// Turns a float canvas into PNG, ICO or BMP bytes and writes them to disk. ToRgba8 comes first for
// every format: it undoes the premultiplied alpha and spreads colour into transparent pixels. PNG
// output then goes through row filtering, deflate and chunk writing, and an icon wraps finished
// PNGs behind a directory of sizes and offsets. PNG numbers are written high byte first, ICO and
// BMP numbers low byte first, so the two sets of Put helpers must not be mixed. Encoders report
// failure as an empty vector, which the PNG and ICO writers check before touching a file.
uint8_t ToByte(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

// Low byte first; bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 0x01020304 is written as 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// How far transparent pixels borrow colour from their visible neighbours.
constexpr int BleedDepth = 3;

}  // namespace

std::vector<uint8_t> ToRgba8(const Canvas& canvas)
{
    const int w = canvas.width, h = canvas.height;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    // One flag per pixel whose colour in the output can be borrowed; at first these are the pixels
    // with non-zero alpha.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float* p = canvas.At(x, y);
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            const uint8_t a = ToByte(p[3]);
            // Tests the rounded alpha, so a pixel fainter than half a step of 255 counts as
            // transparent. This also keeps a zero alpha out of the division below.
            if (a == 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Dividing by alpha gives back the straight colour: a premultiplied 0.25 at alpha
                // 0.5 becomes 0.5 and is stored as 128.
                o[c] = ToByte(p[c] / p[3]);
            }
            o[3] = a;
            known[static_cast<size_t>(y) * w + x] = 1;
        }
    }
    // Grow the colours outwards ring by ring into the transparent area (alpha stays 0).
    for (int pass = 0; pass < BleedDepth; ++pass) {
        // New pixels are marked in a copy, so that each pass reads only colours finished before it
        // began. Marking them in known directly would let colour run along the scan direction
        // within a single pass.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) {
                    continue;
                }
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        if (!known[static_cast<size_t>(ny) * w + nx]) {
                            continue;
                        }
                        const uint8_t* n = &out[(static_cast<size_t>(ny) * w + nx) * 4];
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += n[c];
                        }
                        ++count;
                    }
                }
                if (count == 0) {
                    continue;
                }
                uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
                for (int c = 0; c < 3; ++c) {
                    // Adding half the count rounds the average to nearest: a sum of 5 over 2
                    // neighbours gives 3, not 2.
                    o[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
                }
                next[static_cast<size_t>(y) * w + x] = 1;
            }
        }
        known.swap(next);
    }
    return out;
}

namespace {

// High byte first, the order PNG uses for lengths, sizes and checksums.
void PutBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
    }
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, so start is taken after the length has been written.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and upper left (c) is closest to a + b - c. Ties go to a,
// then b, and a decoder must choose the same way to restore the pixels. With a = 10, b = 20, c =
// 10 the estimate is 20, so b is returned.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return static_cast<uint8_t>(a);
    }
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Each row gets the filter whose output has the smallest sum of magnitudes, the usual
// heuristic that lets deflate find the most repetition.
std::vector<uint8_t> FilterRows(const std::vector<uint8_t>& pixels, int w, int h, int channels)
{
    const size_t stride = static_cast<size_t>(w) * channels;
    std::vector<uint8_t> out;
    // Each row grows by one byte, which names its filter.
    out.reserve((stride + 1) * h);
    std::vector<uint8_t> zero(stride, 0), candidate(stride), best(stride);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &pixels[y * stride];
        // The row above the first one counts as all zeros, as do the pixels left of the first
        // column.
        const uint8_t* up = y > 0 ? &pixels[(y - 1) * stride] : zero.data();
        long bestScore = -1;
        int bestFilter = 0;
        for (int filter = 0; filter < 5; ++filter) {
            long score = 0;
            for (size_t i = 0; i < stride; ++i) {
                const size_t c = static_cast<size_t>(channels);
                // Predictions use the unfiltered bytes one whole pixel back, which a decoder has
                // already restored when it reaches this byte.
                const int left = i >= c ? row[i - c] : 0;
                const int upLeft = i >= c ? up[i - c] : 0;
                int v = row[i];
                switch (filter) {
                case 1:
                    v -= left;
                    break;
                case 2:
                    v -= up[i];
                    break;
                case 3:
                    v -= (left + up[i]) / 2;
                    break;
                case 4:
                    v -= Paeth(left, up[i], upLeft);
                    break;
                default:
                    break;
                }
                // The difference wraps modulo 256 and a decoder's addition wraps back: 3 - 5 = -2
                // is stored as 254. Read as signed, that byte adds 2 to the score rather than 254.
                candidate[i] = static_cast<uint8_t>(v & 0xFF);
                score += std::abs(static_cast<int8_t>(candidate[i]));
            }
            // The negative start value makes filter 0 the first best. The strict comparison lets
            // the lower filter number win a tie, which keeps the choice repeatable.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = filter;
                // The swap avoids a copy; the old best row left in candidate is fully overwritten
                // by the next filter.
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<uint8_t>(bestFilter));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// pixels holds `channels` bytes per pixel: 4 for RGBA, 3 for RGB.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels, int width, int height, int channels)
{
    if (width < 1 || height < 1) {
        return {};
    }
    const std::vector<uint8_t> filtered = FilterRows(pixels, width, height, channels);

    // Deflate at fixed settings: the same pixels always give the same bytes.
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the worst-case size for these settings, so a single deflate call with
    // Z_FINISH can complete the stream.
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(filtered.size())));
    z.next_in = const_cast<Bytef*>(filtered.data());
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&z, Z_FINISH);
    // total_out is the real compressed length; the spare room must go before the buffer becomes a
    // chunk.
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) {
        return {};
    }

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    // 8-bit RGBA or RGB, deflate, adaptive filters, no interlace.
    const uint8_t colorType = channels == 4 ? 6 : 2;
    header.insert(header.end(), {8, colorType, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& canvas)
{
    return Encode(ToRgba8(canvas), canvas.width, canvas.height, 4);
}

std::vector<uint8_t> EncodeOpaquePng(const Canvas& canvas)
{
    // Alpha is dropped without blending against a background, so a half-transparent pixel appears
    // at its full straight colour.
    const std::vector<uint8_t> rgba = ToRgba8(canvas);
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgb.insert(rgb.end(), &rgba[i], &rgba[i] + 3);
    }
    return Encode(rgb, canvas.width, canvas.height, 3);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) {
        // An error here is not reported by itself: if the folder is still missing, fopen fails and
        // the function returns false.
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result matters because buffered bytes may only reach the disk at this point.
    return std::fclose(f) == 0 && ok;
}

bool WritePng(const Canvas& canvas, const std::string& path)
{
    const std::vector<uint8_t> png = EncodePng(canvas);
    // Without this check a failed encode would create or truncate the file to zero bytes and still
    // report success.
    if (png.empty()) {
        return false;
    }
    return WriteFileBytes(path, png);
}

std::vector<uint8_t> EncodeIco(const std::vector<const Canvas*>& images)
{
    if (images.empty()) {
        return {};
    }
    std::vector<std::vector<uint8_t>> pngs;
    for (const Canvas* c : images) {
        // One unusable image rejects the whole icon. The directory stores each side in a single
        // byte, hence the limit of 256.
        if (!c || c->width < 1 || c->height < 1 || c->width > 256 || c->height > 256) {
            return {};
        }
        pngs.push_back(EncodePng(*c));
        if (pngs.back().empty()) {
            return {};
        }
    }
    std::vector<uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // type: icon
    Put16(out, static_cast<uint32_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image. With two images
    // the first starts at 38, and if it is 100 bytes long the second starts at 138.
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
    // The data must follow in the same order as the entries, because the offsets were added up in
    // that order.
    for (const auto& png : pngs) {
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

std::vector<uint8_t> EncodeBmp(const Canvas& canvas)
{
    if (canvas.width < 1 || canvas.height < 1) {
        return {};
    }
    const std::vector<uint8_t> rgba = ToRgba8(canvas);
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(canvas.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(canvas.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + pixelBytes);
    Put32(out, 0);  // reserved
    // Pixel data starts at byte 54, right after the 14-byte file header and the 40-byte info
    // header.
    Put32(out, 14 + 40);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, static_cast<uint32_t>(canvas.width));
    // A positive height tells readers that the bottom row comes first, matching the loop below.
    Put32(out, static_cast<uint32_t>(canvas.height));
    Put16(out, 1);   // colour planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // uncompressed
    Put32(out, pixelBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);  // no palette
    Put32(out, 0);
    for (int y = canvas.height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < canvas.width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * canvas.width + x) * 4];
            // BMP stores blue, green, red, the reverse of the RGBA source.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        // Fills the row up to rowBytes with zeros, so that the sizes in the header stay true.
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

bool WriteIco(const std::vector<const Canvas*>& images, const std::string& path)
{
    const std::vector<uint8_t> ico = EncodeIco(images);
    return !ico.empty() && WriteFileBytes(path, ico);
}

}  // namespace artkit
