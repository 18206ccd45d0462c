/*
 * Draws the shared parts of pages and buttons straight onto a canvas, back to front: each call
 * paints over what is already there, so the order of calls decides what shows. Text is measured,
 * shifted for its alignment, turned into a shape and then filled, with any shadow painted first.
 * Panels, buttons and headings get their soft surroundings from Halo, which works from the shape's
 * distance function. The fonts are the shared state: GetFonts loads them once and the drawing code
 * dereferences them without a check, so FontsLoaded has to be true before text or buttons are
 * drawn.
 */
#include "Look.h"

#include <algorithm>
#include <cmath>

namespace pagegen {

using namespace artkit;

// The initialisers follow the order of the fields in Fonts. The static is filled on the first
// call, so a font that failed to load stays null for the rest of the run.
const Fonts& GetFonts() {
    static const Fonts fonts{LoadFont(DejaVuPath("DejaVuSans.ttf")),
                             LoadFont(DejaVuPath("DejaVuSans-Bold.ttf")),
                             LoadFont(DejaVuPath("DejaVuSansCondensed-Bold.ttf"))};
    return fonts;
}

bool FontsLoaded() {
    const Fonts& f = GetFonts();
    return f.regular && f.bold && f.condensed;
}

Shape TextLine(const Font& font, const std::string& text, float size, float x, float baseline,
               Align align) {
    const float width = MeasureText(font, text, size).width;
    if (align == Align::Center) x -= width * 0.5f;
    if (align == Align::Right) x -= width;
    return TextShape(font, text, size, x, baseline);
}

void ShadowUnder(Canvas& canvas, const Shape& shape, float size) {
    SoftShadow(canvas, shape, 0.0f, size * 0.05f, size * 0.05f, WithAlpha(colors::Ink, 0.7f));
}

void DrawText(Canvas& canvas, const Font& font, const std::string& text, float size, float x,
              float baseline, const Paint& paint, Align align) {
    Fill(canvas, TextLine(font, text, size, x, baseline, align), paint);
}

void DrawTextShadowed(Canvas& canvas, const Font& font, const std::string& text, float size,
                      float x, float baseline, const Paint& paint, Align align) {
    const Shape shape = TextLine(font, text, size, x, baseline, align);
    ShadowUnder(canvas, shape, size);
    Fill(canvas, shape, paint);
}

// Centres the ink and not the baseline, so the same cy puts words with and without descenders on
// different baselines. Lines that must align with each other belong in TextLine.
void DrawTextCentered(Canvas& canvas, const Font& font, const std::string& text, float size,
                      float cx, float cy, const Paint& paint, bool shadow) {
    const Shape shape = TextShapeCentered(font, text, size, cx, cy);
    if (shadow) ShadowUnder(canvas, shape, size);
    Fill(canvas, shape, paint);
}

std::vector<std::string> WrapText(const Font& font, const std::string& text, float size,
                                  float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text, or a newline at the very end, still yield an empty line; start
    // then becomes size() + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string para = text.substr(start, end - start);
        std::string line;
        size_t pos = 0;
        while (pos < para.size()) {
            size_t space = para.find(' ', pos);
            if (space == std::string::npos) space = para.size();
            const std::string word = para.substr(pos, space - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than the width is not split: it gets a line of its own, and the test
            // for an empty line keeps a blank one from being pushed before it.
            if (!line.empty() && MeasureText(font, candidate, size).width > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            pos = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

float DrawParagraph(Canvas& canvas, const Font& font, const std::string& text, float size,
                    float x, float baseline, float width, float lineHeight, const Paint& paint,
                    Align align) {
    // x is the left edge of the column, while DrawText wants the point the alignment refers to: a
    // centred column at 300 with width 1000 is anchored at 800.
    const float anchor = align == Align::Center ? x + width * 0.5f
                         : align == Align::Right ? x + width
                                                 : x;
    for (const std::string& line : WrapText(font, text, size, width)) {
        if (!line.empty()) DrawText(canvas, font, line, size, anchor, baseline, paint, align);
        baseline += lineHeight;
    }
    return baseline;
}

std::vector<Shape> StaffLines(float width, float y, float spacing, float amplitude, float phase,
                              float lineWidth) {
    std::vector<Shape> lines;
    for (int line = 0; line < 5; ++line) {
        std::vector<Point> points;
        for (float x = -24.0f; x <= width + 24.0f; x += 16.0f) {
            const float t = x / width;
            points.push_back({x, y + (line - 2) * spacing +
                                     amplitude * std::sin(t * 6.2831853f * 1.1f + phase)});
        }
        // Short pieces: each pixel then measures only the few segments near it.
        std::vector<Shape> pieces;
        // Neighbouring pieces share a point, 0 to 8, then 8 to 16, so the line has no gaps. The
        // condition i + 1 < size() gives each piece at least two points.
        for (size_t i = 0; i + 1 < points.size(); i += 8) {
            const size_t end = std::min(points.size(), i + 9);
            pieces.push_back(Polyline(std::vector<Point>(points.begin() + i, points.begin() + end), lineWidth));
        }
        lines.push_back(Union(pieces));
    }
    return lines;
}

void Staff(Canvas& canvas, float y, float spacing, float amplitude, float phase, float width,
           Color color) {
    for (const Shape& line : StaffLines(static_cast<float>(canvas.width), y, spacing, amplitude, phase, width))
        Fill(canvas, line, color);
}

// Covers the whole canvas, so it has to be called before anything else is drawn on the page. The
// vignette comes last to darken the glow and the staves along with the gradient.
void Backdrop(Canvas& canvas, Color glow) {
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    const Shape all = RoundRectXYWH(0, 0, w, h, 0);
    Fill(canvas, all,
         LinearGradient(0, 0, 0, h, {{0.0f, Rgb(0x24173F)}, {0.55f, Rgb(0x150F27)},
                                     {1.0f, Rgb(0x0B0916)}}));
    Fill(canvas, all,
         RadialGradient(w * 0.5f, -h * 0.2f, h * 1.05f,
                        {{0.0f, WithAlpha(glow, 0.30f)}, {1.0f, WithAlpha(glow, 0.0f)}}));
    Staff(canvas, h * 0.80f, h * 0.021f, h * 0.035f, 0.6f, 2.5f, WithAlpha(colors::Cyan, 0.10f));
    Staff(canvas, h * 0.16f, h * 0.016f, h * 0.025f, 2.4f, 2.0f, WithAlpha(colors::Pink, 0.07f));
    // The radius is half the diagonal, 1000 pixels on a 1600 x 1200 page: the middle stays
    // untouched up to 600 pixels out, and the corners get the full 0.55.
    Fill(canvas, all,
         RadialGradient(w * 0.5f, h * 0.5f, std::sqrt(w * w + h * h) * 0.5f,
                        {{0.6f, WithAlpha(colors::Ink, 0.0f)}, {1.0f, WithAlpha(colors::Ink, 0.55f)}}));
}

void Halo(Canvas& canvas, const Shape& shape, float reach, Color color, float dx, float dy) {
    if (shape.Empty()) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.minX + dx - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.minY + dy - reach)));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(shape.maxX + dx + reach)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(shape.maxY + dy + reach)));
    if (x0 >= x1 || y0 >= y1) return;
    // The halo is smooth, so distances measured on a coarse grid and interpolated suffice.
    constexpr int Step = 4;
    // The extra nodes give the last pixel a right and a lower neighbour to interpolate with: a box
    // 10 wide has nodes at 0, 4, 8 and 12, and its last pixel centre, 9.5, lies between 8 and 12.
    const int gw = (x1 - x0) / Step + 2, gh = (y1 - y0) / Step + 2;
    std::vector<float> grid(static_cast<size_t>(gw) * gh);
    // Measuring the distance at a point moved back by (dx, dy) moves the halo forward by the same
    // amount.
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            grid[static_cast<size_t>(gy) * gw + gx] =
                shape.distance(x0 + gx * Step - dx, y0 + gy * Step - dy);
    for (int y = y0; y < y1; ++y) {
        const float fy = (y + 0.5f - y0) / Step;
        const int gy = std::min(gh - 2, static_cast<int>(fy));
        const float ty = fy - gy;
        for (int x = x0; x < x1; ++x) {
            const float fx = (x + 0.5f - x0) / Step;
            const int gx = std::min(gw - 2, static_cast<int>(fx));
            const float tx = fx - gx;
            const float* g0 = &grid[static_cast<size_t>(gy) * gw + gx];
            const float* g1 = g0 + gw;
            const float d = (g0[0] * (1 - tx) + g0[1] * tx) * (1 - ty) + (g1[0] * (1 - tx) + g1[1] * tx) * ty;
            if (d >= reach) continue;
            // Full strength inside, easing out to nothing at `reach` outside.
            const float t = d <= 0.0f ? 1.0f : 1.0f - d / reach;
            // Smoothstep of t: halfway out, at d = reach / 2, the halo has half its strength. The
            // slope is zero at both ends, so no edge shows where it starts or stops.
            const float a = color.a * t * t * (3.0f - 2.0f * t);
            float* p = canvas.At(x, y);
            const float k = 1.0f - a;
            p[0] = color.r * a + p[0] * k;
            p[1] = color.g * a + p[1] * k;
            p[2] = color.b * a + p[2] * k;
            p[3] = a + p[3] * k;
        }
    }
}

// Bars of an equaliser standing on the line y, their heights a fixed rolling pattern.
void Equaliser(Canvas& canvas, float x0, float x1, float y, float maxHeight, int bars,
               float alpha) {
    const float step = (x1 - x0) / bars, barW = step * 0.62f;
    for (int i = 0; i < bars; ++i) {
        // Runs from 0 to 1 over the bars, which needs at least two of them.
        const float t = static_cast<float>(i) / (bars - 1);
        const float wave = 0.5f + 0.3f * std::sin(t * 11.0f) + 0.2f * std::sin(t * 27.0f + 1.3f);
        // The wave stays between 0 and 1 and the envelope falls to zero at the ends, so the outer
        // bars keep 15% of maxHeight and none rises above it.
        const float envelope = std::sin(t * 3.14159265f);
        const float h = maxHeight * (0.15f + 0.85f * wave * envelope);
        const float x = x0 + step * i + (step - barW) * 0.5f;
        // The gradient spans maxHeight, not the bar, so the colour depends on the height above the
        // foot and a short bar shows only the cyan end.
        Fill(canvas, RoundRectXYWH(x, y - h, barW, h, barW * 0.5f),
             LinearGradient(0, y - maxHeight, 0, y,
                            {{0.0f, WithAlpha(colors::Pink, alpha)}, {1.0f, WithAlpha(colors::Cyan, alpha)}}));
    }
}

void Panel(Canvas& canvas, float x, float y, float w, float h, float radius) {
    const Shape body = RoundRectXYWH(x, y, w, h, radius);
    Halo(canvas, body, 40, WithAlpha(colors::Ink, 0.7f), 0, 14);
    Fill(canvas, body, LinearGradient(0, y, 0, y + h, {{0.0f, colors::Plum}, {1.0f, colors::DeepPlum}}));
    Stroke(canvas, Offset(body, -1.5f), 3.0f, WithAlpha(colors::Cyan, 0.45f));
}

void Heading(Canvas& canvas, const std::string& text, float cx, float baseline, float size) {
    const Font& font = *GetFonts().bold;
    const float width = MeasureText(font, text, size).width;
    const Shape shape = TextShape(font, text, size, cx - width * 0.5f, baseline);
    const float echo = size * 0.055f;
    Halo(canvas, shape, size * 0.22f, WithAlpha(colors::Pink, 0.35f), 0, 0);
    // The echo has to be filled before the letters, which cover most of it. At size 110 it lies
    // about 6 pixels to the left and 5 below them.
    Fill(canvas, Translate(shape, -echo, echo * 0.8f), colors::Cyan);
    Fill(canvas, shape,
         LinearGradient(0, baseline - size * 0.75f, 0, baseline,
                        {{0.0f, Lighten(colors::Pink, 0.35f)}, {1.0f, colors::PinkRed}}));
}

// page counts from 1. The row of dots is centred: three dots on a page 1600 wide stand at 766, 800
// and 834.
void PageFooter(Canvas& canvas, const std::string& hint, int page, int pages) {
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    if (pages > 0) {
        const float spacing = 34.0f, y = h - 112.0f;
        const float x0 = w * 0.5f - spacing * (pages - 1) * 0.5f;
        for (int i = 0; i < pages; ++i) {
            const bool current = i + 1 == page;
            Fill(canvas, Circle(x0 + spacing * i, y, current ? 10.0f : 7.0f),
                 current ? colors::Pink : WithAlpha(colors::Muted, 0.6f));
        }
    }
    DrawText(canvas, *GetFonts().regular, hint, 32.0f, w * 0.5f, h - 52.0f, colors::Muted,
             Align::Center);
}

void NoteGlyph(Canvas& canvas, const std::string& glyph, float size, float cx, float cy,
               Color color, float rotation) {
    Shape shape = TextShapeCentered(*GetFonts().regular, glyph, size, cx, cy);
    if (rotation != 0.0f) shape = Rotate(shape, cx, cy, rotation);
    Fill(canvas, shape, color);
}

// The margin is 6% of the shorter side but at least 6 pixels: 400 x 200 gives 12 and a body of 376
// x 176, while 220 x 68 gives 6 and a body of 208 x 56.
Shape ButtonShape(int w, int h, float cornerRadius) {
    const float margin = std::max(6.0f, std::round(std::min(w, h) * 0.06f));
    return RoundRect(w * 0.5f, h * 0.5f, w - 2 * margin, h - 2 * margin, cornerRadius);
}

Color ButtonTextColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Pink: return colors::White;
        case ButtonStyle::Cyan: return colors::Ink;
        case ButtonStyle::Hollow: return colors::Lavender;
    }
    return colors::White;
}

void PaintButtonBody(Canvas& canvas, const Shape& body, ButtonStyle style) {
    const float top = body.minY, bottom = body.maxY, height = bottom - top;
    const float rim = std::max(4.0f, height * 0.035f);
    // The shadow stays inside the transparent margin: a texture's border must stay clear,
    // or the repeating texture wrap would draw a seam along the opposite edge.
    const float margin = std::min({body.minX, body.minY, canvas.width - body.maxX, canvas.height - body.maxY});
    // Reach and offset add up to 0.85 of the smallest margin: with 12 pixels, the shadow ends 10.2
    // below the body.
    Halo(canvas, body, margin * 0.55f, WithAlpha(colors::Ink, 0.55f), 0, margin * 0.3f);
    if (style == ButtonStyle::Hollow) {
        Fill(canvas, body, WithAlpha(colors::Night, 0.92f));
        Fill(canvas, Outline(Offset(body, -rim * 0.5f), rim), WithAlpha(colors::Cyan, 0.85f));
        return;
    }
    const Color base = style == ButtonStyle::Pink ? colors::Pink : colors::Cyan;
    const Color deep = style == ButtonStyle::Pink ? colors::DeepPink : colors::DeepCyan;
    Fill(canvas, body, Lighten(base, 0.6f));
    Fill(canvas, Offset(body, -rim),
         LinearGradient(0, top, 0, bottom,
                        {{0.0f, Lighten(base, 0.25f)}, {0.55f, base}, {1.0f, deep}}));
    // A soft gloss over the upper half.
    const Shape gloss = Intersect(Offset(body, -rim * 2.0f),
                                  RoundRectXYWH(body.minX, top, body.maxX - body.minX, height * 0.48f, 0));
    Fill(canvas, gloss, WithAlpha(colors::White, 0.16f));
}

Canvas Button(int w, int h, const std::vector<std::string>& lines, ButtonStyle style,
              float textSize, float cornerRadius, bool condensed) {
    Canvas canvas(w, h);
    const Shape body = ButtonShape(w, h, cornerRadius);
    PaintButtonBody(canvas, body, style);
    const Font& font = condensed ? *GetFonts().condensed : *GetFonts().bold;
    // Lines sit on baselines placed by the capital height, so descenders do not lift a label.
    const float gap = textSize * 1.08f;
    const float cy = (body.minY + body.maxY) * 0.5f;
    // The rounded ends take room from the label.
    const float room = (body.maxX - body.minX - cornerRadius * 1.1f) * 0.94f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float size = FitTextSize(font, lines[i], textSize, room);
        // Spreads the lines evenly about the middle: two lines at text size 100 are centred 54
        // pixels above and below it. The gap follows the requested textSize, even where a line is
        // fitted to a different size.
        const float y = cy + (static_cast<float>(i) - (lines.size() - 1) * 0.5f) * gap;
        const Shape text = TextLine(font, lines[i], size, w * 0.5f, y + size * CapHeight * 0.5f,
                                       Align::Center);
        if (style == ButtonStyle::Pink) ShadowUnder(canvas, text, size);
        Fill(canvas, text, ButtonTextColor(style));
    }
    return canvas;
}

}  // namespace pagegen
