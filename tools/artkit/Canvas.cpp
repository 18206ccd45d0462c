// Canvas storage, colours, paints, compositing and filters.
#include "Artkit.h"

#include <algorithm>
#include <cmath>

namespace artkit {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Blends one premultiplied source pixel (already scaled by its coverage) into dst.
void BlendPixel(float* dst, const float src[4], Blend blend) {
    // Both pixels are premultiplied, so callers apply coverage or opacity by scaling all four
    // source channels alike before the call.
    switch (blend) {
        case Blend::Over: {
            // Alpha follows the same formula as colour: a source alpha of 0.5 over a destination
            // alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            const float k = 1.0f - src[3];
            for (int i = 0; i < 4; ++i) dst[i] = src[i] + dst[i] * k;
            break;
        }
        case Blend::Atop: {
            // The source is weighted by the destination's alpha; the alpha stays.
            const float da = dst[3];
            // Weighting by da keeps the result premultiplied for the unchanged alpha. Half-opaque
            // white on black with alpha 0.5 stores 0.5 * 0.5 = 0.25, which reads back as a
            // straight 0.5.
            const float k = 1.0f - src[3];
            for (int i = 0; i < 3; ++i) dst[i] = src[i] * da + dst[i] * k;
            break;
        }
        case Blend::Erase: {
            // Only the source's alpha counts here, its colour is ignored. Colour shrinks together
            // with alpha so that the pixel stays premultiplied.
            const float k = 1.0f - src[3];
            for (int i = 0; i < 4; ++i) dst[i] *= k;
            break;
        }
        case Blend::Add: {
            // Alpha is added as well, so a glow on an empty canvas becomes visible by itself.
            for (int i = 0; i < 4; ++i) dst[i] = std::min(1.0f, dst[i] + src[i]);
            break;
        }
    }
}

}  // namespace

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// t is not clamped, so values outside 0..1 extrapolate past the two colours. The inputs are
// straight colours, not canvas pixels.
Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
}

Color Lighten(Color c, float amount) {
    Color w = palette::White;
    // Giving white the alpha of c makes the alpha difference in Mix zero, so only the colour
    // moves.
    w.a = c.a;
    return Mix(c, w, amount);
}

Color Darken(Color c, float amount) {
    return Color{c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// The cast comes first so that the whole product is computed as size_t rather than int.
Canvas::Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Clear(Canvas& canvas, Color color) {
    // Premultiplied once for the whole canvas. The pixels are replaced, not blended, so a
    // translucent colour also wipes what was there.
    const float p[4] = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    for (size_t i = 0; i < canvas.pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c) canvas.pixels[i + c] = p[c];
}

Color GetPixel(const Canvas& canvas, int x, int y) {
    const float* p = canvas.At(x, y);
    // A pixel without alpha has no colour to recover and would divide by zero, so it reads as
    // transparent black. x and y must lie inside the canvas, because At does no range check.
    if (p[3] <= 0.0f) return Color{};
    return Color{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Color Paint::ColorAt(float x, float y) const {
    // A gradient without stops falls back to `color`; the code below needs at least one stop for
    // front() and back().
    if (kind == Kind::Solid || stops.empty()) return color;
    float t = 0.0f;
    if (kind == Kind::Linear) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float len2 = dx * dx + dy * dy;
        // Projects the point onto the gradient line. From (0, 0) to (10, 0), a point at x = 2.5
        // gives 25 / 100 = 0.25. When start and end coincide, t is 0 and the first stop colours
        // everything.
        t = len2 > 0.0f ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
    } else {
        // The distance from the centre in units of the radius; a radius of zero or less counts as
        // one pixel.
        t = std::sqrt((x - x0) * (x - x0) + (y - y0) * (y - y0)) / (radius > 0 ? radius : 1.0f);
    }
    t = Clamp01(t);
    if (t <= stops.front().at) return stops.front().color;
    // With sorted stops, the first one at or after t ends the segment that holds t. For stops at
    // 0.2 and 0.6, t = 0.5 gives u = 0.3 / 0.4 = 0.75. Two stops at the same position make a hard
    // edge: t up to that position ends at the first of them, anything later starts from the
    // second.
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            const float u = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].color, stops[i].color, u);
        }
    }
    return stops.back().color;
}

Paint LinearGradient(float x0, float y0, float x1, float y1, std::vector<ColorStop> stops) {
    Paint p;
    p.kind = Paint::Kind::Linear;
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    p.stops = std::move(stops);
    return p;
}

Paint RadialGradient(float cx, float cy, float radius, std::vector<ColorStop> stops) {
    Paint p;
    p.kind = Paint::Kind::Radial;
    // The centre shares x0 and y0 with the linear start point; x1 and y1 are not used for this
    // kind.
    p.x0 = cx;
    p.y0 = cy;
    p.radius = radius;
    p.stops = std::move(stops);
    return p;
}

void Composite(Canvas& dst, const Canvas& src, int dx, int dy, float opacity, Blend blend) {
    // The loop covers the overlap of both canvases, so src may hang over any side. With dx = -3, x
    // starts at 0 and reads column 3 of src. Without an overlap the loops do not run.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst.width, dx + src.width), y1 = std::min(dst.height, dy + src.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float* s = src.At(x - dx, y - dy);
            // With zero premultiplied colour, a transparent source changes nothing in the other
            // modes. Add is exempt because it can still add colour that is stored with zero alpha.
            if (s[3] <= 0.0f && blend != Blend::Add) continue;
            const float p[4] = {s[0] * opacity, s[1] * opacity, s[2] * opacity, s[3] * opacity};
            BlendPixel(dst.At(x, y), p, blend);
        }
    }
}

void CompositeScaled(Canvas& dst, const Canvas& src, float x, float y, float w, float h,
                     float opacity) {
    // The sizes are divisors below, and an empty source would leave the clamps in `sample` without
    // a valid range.
    if (w <= 0 || h <= 0 || src.width == 0 || src.height == 0) return;
    const int px0 = std::max(0, static_cast<int>(std::floor(x)));
    const int py0 = std::max(0, static_cast<int>(std::floor(y)));
    const int px1 = std::min(dst.width, static_cast<int>(std::ceil(x + w)));
    const int py1 = std::min(dst.height, static_cast<int>(std::ceil(y + h)));
    auto sample = [&](int sx, int sy, int c) {
        // Positions outside the source repeat its border pixels, so the picture does not fade
        // towards transparent at its edges.
        sx = std::clamp(sx, 0, src.width - 1);
        sy = std::clamp(sy, 0, src.height - 1);
        return src.At(sx, sy)[c];
    };
    for (int py = py0; py < py1; ++py) {
        for (int px = px0; px < px1; ++px) {
            // Maps the pixel's centre into the source; the final -0.5 makes whole numbers fall on
            // source pixel centres. A source 2 wide drawn 4 wide at x = 0 gives u = -0.25 for px =
            // 0 and 0.25 for px = 1.
            const float u = (px + 0.5f - x) / w * src.width - 0.5f;
            const float v = (py + 0.5f - y) / h * src.height - 0.5f;
            // Skips centres that lie more than half a source pixel outside the picture.
            if (u < -1.0f || v < -1.0f || u > src.width || v > src.height) continue;
            // floor is needed because u can be negative: -0.25 must give iu = -1 and fu = 0.75,
            // where a plain cast would give 0 and a negative weight.
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            const float fu = u - iu, fv = v - iv;
            float p[4];
            for (int c = 0; c < 4; ++c) {
                const float top = sample(iu, iv, c) * (1 - fu) + sample(iu + 1, iv, c) * fu;
                const float bottom = sample(iu, iv + 1, c) * (1 - fu) + sample(iu + 1, iv + 1, c) * fu;
                p[c] = (top * (1 - fv) + bottom * fv) * opacity;
            }
            BlendPixel(dst.At(px, py), p, Blend::Over);
        }
    }
}

Canvas Downsample(const Canvas& src, int factor) {
    if (factor <= 1) return src;
    Canvas out(src.width / factor, src.height / factor);
    // Averaging premultiplied values weights each colour by its alpha, so transparent pixels do
    // not darken an edge. At factor 4, 4 opaque pixels among 16 give an alpha of 0.25.
    const float norm = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < factor; ++sy) {
                const float* row = src.At(x * factor, y * factor + sy);
                for (int sx = 0; sx < factor; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
            }
            float* d = out.At(x, y);
            for (int c = 0; c < 4; ++c) d[c] = sum[c] * norm;
        }
    }
    return out;
}

namespace {

// One pass of a running box average of width 2r+1 along each row; pixels outside the
// canvas count as transparent.
void BoxRows(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int r) {
    // The divisor stays the full window width at the borders too, which is what makes outside
    // pixels count as transparent.
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const float* in = &src[static_cast<size_t>(y) * w * 4];
        float* out = &dst[static_cast<size_t>(y) * w * 4];
        // Doubles keep rounding errors small, since each sum is carried by additions and
        // subtractions through the whole row.
        double sum[4] = {0, 0, 0, 0};
        // The window of the first pixel reaches from -r to r, but only 0..r exists.
        for (int i = 0; i <= r && i < w; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += in[i * 4 + c];
        for (int i = 0; i < w; ++i) {
            for (int c = 0; c < 4; ++c) out[i * 4 + c] = static_cast<float>(sum[c]) * norm;
            // Moves the window one pixel on. With r = 2 and i = 5 it covers 3..7, so pixel 8
            // enters and pixel 3 leaves. A negative `drop` was never added and must not be
            // subtracted.
            const int add = i + r + 1, drop = i - r;
            if (add < w)
                for (int c = 0; c < 4; ++c) sum[c] += in[add * 4 + c];
            if (drop >= 0)
                for (int c = 0; c < 4; ++c) sum[c] -= in[drop * 4 + c];
        }
    }
}

// The same along each column, walking the rows in memory order with one sum per column.
void BoxColumns(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int r) {
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<double> sum(stride, 0.0);
    for (int i = 0; i <= r && i < h; ++i)
        for (size_t k = 0; k < stride; ++k) sum[k] += src[i * stride + k];
    for (int y = 0; y < h; ++y) {
        // src and dst must be different buffers: row y is written here, but its original values
        // are subtracted again r rows later.
        for (size_t k = 0; k < stride; ++k) dst[y * stride + k] = static_cast<float>(sum[k]) * norm;
        const int add = y + r + 1, drop = y - r;
        if (add < h)
            for (size_t k = 0; k < stride; ++k) sum[k] += src[add * stride + k];
        if (drop >= 0)
            for (size_t k = 0; k < stride; ++k) sum[k] -= src[drop * stride + k];
    }
}

void ExactGaussian(Canvas& canvas, float sigma) {
    // The kernel is cut at three standard deviations, so sigma 2 gives radius 6 and 13 weights.
    const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-(i * i) / (2.0f * sigma * sigma));
        total += kernel[i + radius];
    }
    // Scales the cut-off kernel to a sum of one, so flat areas away from the borders keep their
    // value.
    for (float& k : kernel) k /= total;

    // Pixels outside the canvas count as transparent.
    std::vector<float> tmp(canvas.pixels.size(), 0.0f);
    const int w = canvas.width, h = canvas.height;
    // A two-dimensional gaussian splits into a horizontal and a vertical pass. The first writes to
    // tmp because pixels further along the row still need the unblurred values.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                if (sx < 0 || sx >= w) continue;
                const float* p = canvas.At(sx, y);
                const float kw = kernel[k + radius];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * kw;
            }
            for (int c = 0; c < 4; ++c) tmp[(static_cast<size_t>(y) * w + x) * 4 + c] = sum[c];
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy < 0 || sy >= h) continue;
                const float* p = &tmp[(static_cast<size_t>(sy) * w + x) * 4];
                const float kw = kernel[k + radius];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * kw;
            }
            // Writing into the canvas is possible now because the vertical pass reads only tmp.
            float* d = canvas.At(x, y);
            for (int c = 0; c < 4; ++c) d[c] = sum[c];
        }
    }
}

}  // namespace

void GaussianBlur(Canvas& canvas, float sigma) {
    if (sigma <= 0.0f || canvas.width == 0 || canvas.height == 0) return;
    // The exact filter's work grows with sigma; below 4 its radius is at most 12, or 25 samples
    // each way.
    if (sigma < 4.0f) {
        ExactGaussian(canvas, sigma);
        return;
    }
    // Wide blurs: three box passes each way approximate the gaussian at a fixed cost per pixel.
    const int r = std::max(1, static_cast<int>(std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f)));
    // The radius comes from matching variances: three boxes of width n have variance (n * n - 1) /
    // 4, so n = sqrt(4 * sigma * sigma + 1) and r = (n - 1) / 2. Sigma 6 gives n = 12.04 and r =
    // 5.52, rounded to 6.
    std::vector<float> tmp(canvas.pixels.size(), 0.0f);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from the canvas to tmp and columns back again, so each pass ends with its result
        // in the canvas.
        BoxRows(canvas.pixels, tmp, canvas.width, canvas.height, r);
        BoxColumns(tmp, canvas.pixels, canvas.width, canvas.height, r);
    }
}

void Silhouette(Canvas& canvas, Color color) {
    for (size_t i = 0; i < canvas.pixels.size(); i += 4) {
        // The new alpha is needed first, because the colour must be premultiplied with it.
        const float a = canvas.pixels[i + 3] * color.a;
        canvas.pixels[i + 0] = color.r * a;
        canvas.pixels[i + 1] = color.g * a;
        canvas.pixels[i + 2] = color.b * a;
        canvas.pixels[i + 3] = a;
    }
}

void FlipHorizontal(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y) {
        // Stops at the middle, since going on would swap the pixels back. An odd width leaves its
        // centre column in place.
        for (int x = 0; x < canvas.width / 2; ++x) {
            float* a = canvas.At(x, y);
            float* b = canvas.At(canvas.width - 1 - x, y);
            for (int c = 0; c < 4; ++c) std::swap(a[c], b[c]);
        }
    }
}

void Fade(Canvas& canvas, float factor) {
    // Scaling all four channels alike leaves the straight colour unchanged.
    for (float& v : canvas.pixels) v *= factor;
}

// ---------------------------------------------------------------------------------------
// Drawing shapes

float Coverage(const Shape& s, float x, float y) {
    if (s.Empty()) return 0.0f;
    // The ramp runs from half a pixel inside to half a pixel outside: distance -0.5 gives 1, 0
    // gives 0.5, 0.2 gives 0.3 and 0.5 gives 0.
    return Clamp01(0.5f - s.distance(x, y));
}

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, Blend blend) {
    if (shape.Empty()) return;
    // The box ends at distance zero, but partial coverage reaches half a pixel further, so it is
    // widened by one pixel before clipping to the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.minX - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.minY - 1)));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(shape.maxX + 1)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(shape.maxY + 1)));
    // The same test as in ColorAt, made once here to save that call for each pixel.
    const bool solid = paint.kind == Paint::Kind::Solid || paint.stops.empty();
    auto put = [&](int x, int y, float cov) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        const Color c = solid ? paint.color : paint.ColorAt(cx, cy);
        const float a = c.a * cov;
        const float p[4] = {c.r * a, c.g * a, c.b * a, a};
        BlendPixel(canvas.At(x, y), p, blend);
    };
    // Distances change by at most one per pixel, so one sample at a block's centre decides a
    // whole block that lies clearly inside or outside; only blocks on the edge are sampled
    // pixel by pixel. The margin leaves room for distances that are slightly approximate.
    constexpr int Block = 8;
    // Half the diagonal of a full block is about 5.66 pixels. Times 1.5 plus 1 this gives about
    // 9.49, which covers the farthest corner and the half-pixel ramp with room to spare.
    const float margin = Block * 0.7072f * 1.5f + 1.0f;
    for (int by = y0; by < y1; by += Block) {
        for (int bx = x0; bx < x1; bx += Block) {
            // Blocks at the right and bottom may be cut short, so the sample point is the centre
            // of what is left: bx = 16 with x1 = 20 is sampled at 18.
            const int ex = std::min(bx + Block, x1), ey = std::min(by + Block, y1);
            const float d = shape.distance((bx + ex) * 0.5f, (by + ey) * 0.5f);
            if (d > margin) continue;
            if (d < -margin) {
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) put(x, y, 1.0f);
                continue;
            }
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const float cov = Clamp01(0.5f - shape.distance(x + 0.5f, y + 0.5f));
                    if (cov > 0.0f) put(x, y, cov);
                }
            }
        }
    }
}

void Stroke(Canvas& canvas, const Shape& shape, float width, const Paint& paint, Blend blend) {
    Fill(canvas, Outline(shape, width), paint, blend);
}

void FillOutlined(Canvas& canvas, const Shape& shape, const Paint& paint, Color outline,
                  float outlineWidth) {
    // The outline is drawn as the grown shape underneath, so no seam shows between the two.
    Fill(canvas, Offset(shape, outlineWidth * 0.5f), outline);
    // The paint stops half a width inside the edge. For a width of 4 the outline reaches 2 pixels
    // out and the paint starts 2 pixels in. The outline colour also lies under the paint, so it
    // shows through a translucent one.
    Fill(canvas, Offset(shape, -outlineWidth * 0.5f), paint);
}

namespace {

// Draws the shape blurred into a layer just big enough, then onto the canvas.
void BlurredShape(Canvas& canvas, const Shape& shape, float dx, float dy, float blur, Color color,
                  Blend blend) {
    if (shape.Empty()) return;
    // Three standard deviations is as far as the exact blur reaches; the two extra pixels leave
    // room for the soft edge. A blur of 2.5 gives 8 + 2 = 10.
    const int margin = static_cast<int>(std::ceil(blur * 3.0f)) + 2;
    const int lx = static_cast<int>(std::floor(shape.minX + dx)) - margin;
    const int ly = static_cast<int>(std::floor(shape.minY + dy)) - margin;
    const int lw = static_cast<int>(std::ceil(shape.maxX + dx)) + margin - lx;
    const int lh = static_cast<int>(std::ceil(shape.maxY + dy)) + margin - ly;
    if (lw <= 0 || lh <= 0) return;
    Canvas layer(lw, lh);
    // Composite moves by whole pixels only, so the fraction of the position must be drawn into the
    // layer. With minX = 10.25, dx = 3 and blur = 2, lx is 5 and the shape starts at 8.25 in the
    // layer.
    Fill(layer, Translate(shape, dx - lx, dy - ly), color);
    GaussianBlur(layer, blur);
    // The layer is not cut to the canvas before the blur, so parts of the shape outside still
    // spread into view; Composite does the clipping.
    Composite(canvas, layer, lx, ly, 1.0f, blend);
}

}  // namespace

void SoftShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float blur, Color color) {
    BlurredShape(canvas, shape, dx, dy, blur, color, Blend::Over);
}

void Glow(Canvas& canvas, const Shape& shape, float spread, float blur, Color color, Blend blend) {
    // The shape is grown before it is blurred, so the halo fades around an edge `spread` pixels
    // further out.
    BlurredShape(canvas, Offset(shape, spread), 0.0f, 0.0f, blur, color, blend);
}

}  // namespace artkit
