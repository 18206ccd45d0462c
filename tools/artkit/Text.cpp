// Text: TrueType glyph outlines turned into filled contour shapes.
#include "Artkit.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artkit {

// The stb info keeps a pointer into data, so the bytes must stay in place and unchanged for as
// long as info is used.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::vector<int> DecodeUtf8(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        // char may be signed; without the cast, bytes from 0x80 up would turn negative and the
        // shifts below would fail to match.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < text.size()) {
            cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < text.size()) {
            // The bytes E2 82 AC give 0x2000, 0x80 and 0x2C, which combine to 0x20AC.
            cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < text.size()) {
            cp = ((c & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) |
                 (text[i + 3] & 0x3F);
            len = 4;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The contours of one glyph in pixels, its origin at (ox, baseline).
void GlyphContours(const Font& font, int glyph, float scale, float ox, float baseline,
                   std::vector<std::vector<Point>>& out) {
    stbtt_vertex* verts = nullptr;
    const int n = stbtt_GetGlyphShape(&font.info, glyph, &verts);
    // Font outlines have y pointing up and the canvas has it pointing down, hence the minus.
    auto map = [&](float x, float y) { return Point{ox + x * scale, baseline - y * scale}; };
    // Enough segments per curve for a smooth edge at this size.
    const int steps = std::clamp(static_cast<int>(scale * 400.0f), 4, 24);
    std::vector<Point> current;
    Point last{};
    for (int i = 0; i < n; ++i) {
        const stbtt_vertex& v = verts[i];
        const Point p = map(v.x, v.y);
        switch (v.type) {
            case STBTT_vmove:
                // A move starts a new contour, so the one before it is stored first. Nothing
                // follows the last contour, which is why the same test is repeated after the loop.
                if (current.size() >= 3) out.push_back(current);
                current.clear();
                current.push_back(p);
                break;
            case STBTT_vline:
                current.push_back(p);
                break;
            case STBTT_vcurve: {
                const Point c = map(v.cx, v.cy);
                // Starts at 1 because the curve's start point is already in current; the last step
                // has t = 1 and lands on p.
                for (int s = 1; s <= steps; ++s) {
                    const float t = static_cast<float>(s) / steps, u = 1 - t;
                    current.push_back({u * u * last.x + 2 * u * t * c.x + t * t * p.x,
                                       u * u * last.y + 2 * u * t * c.y + t * t * p.y});
                }
                break;
            }
            case STBTT_vcubic: {
                const Point c1 = map(v.cx, v.cy), c2 = map(v.cx1, v.cy1);
                const auto pts = BezierPoints(last, c1, c2, p, steps);
                // BezierPoints returns the start point too, so the first entry is skipped to avoid
                // a duplicate.
                current.insert(current.end(), pts.begin() + 1, pts.end());
                break;
            }
            default:
                break;
        }
        // Curves store only their control points and end, so each needs the end of the previous
        // vertex as its start.
        last = p;
    }
    if (current.size() >= 3) out.push_back(current);
    // stb allocated the vertices, and they have to be released through its own call.
    stbtt_FreeShape(&font.info, verts);
}

// x is the pen position in pixels from the start of the text, not the left edge of the ink.
struct PlacedGlyph {
    int glyph;
    float x;
};

// Places the text on a single line by moving a pen along it. MeasureText and TextShape both use
// it, so measured and drawn positions agree.
std::vector<PlacedGlyph> Layout(const Font& font, const std::string& text, float scale,
                                float letterSpacing, float& width) {
    std::vector<PlacedGlyph> out;
    float pen = 0.0f;
    int prev = 0;
    for (int cp : DecodeUtf8(text)) {
        const int glyph = stbtt_FindGlyphIndex(&font.info, cp);
        // Kerning depends on the pair, so it has to shift the pen before this glyph is placed. It
        // is skipped for the first glyph and after glyph 0, which stb returns for a character the
        // font lacks.
        if (prev) pen += stbtt_GetGlyphKernAdvance(&font.info, prev, glyph) * scale;
        out.push_back({glyph, pen});
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&font.info, glyph, &advance, &lsb);
        pen += advance * scale + letterSpacing;
        prev = glyph;
    }
    // Spacing belongs between glyphs, so the one after the last is taken off. Two advances of 10
    // with a spacing of 2 give 22.
    width = out.empty() ? 0.0f : pen - letterSpacing;
    return out;
}

}  // namespace

std::string DejaVuPath(const std::string& fileName) {
    return "/usr/share/fonts/truetype/dejavu/" + fileName;
}

// Returns null if the file can't be opened, is empty or isn't a font stb accepts.
std::shared_ptr<Font> LoadFont(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    auto font = std::make_shared<Font>();
    unsigned char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        font->data.insert(font->data.end(), buffer, buffer + got);
    std::fclose(f);
    if (font->data.empty()) return nullptr;
    // All bytes must be loaded by now, since growing data later could move it away from the
    // pointer info keeps. Index 0 picks the first font of a collection.
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) return nullptr;
    return font;
}

TextMetrics MeasureText(const Font& font, const std::string& text, float size, float letterSpacing) {
    TextMetrics m;
    const float scale = stbtt_ScaleForMappingEmToPixels(&font.info, size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    m.ascent = ascent * scale;
    // The font gives descent as a negative number below the baseline; here it becomes a positive
    // length.
    m.descent = -descent * scale;
    const auto glyphs = Layout(font, text, scale, letterSpacing, m.width);
    bool any = false;
    for (const PlacedGlyph& g : glyphs) {
        int x0, y0, x1, y1;
        if (!stbtt_GetGlyphBox(&font.info, g.glyph, &x0, &y0, &x1, &y1)) continue;
        // Ink bounds are relative to the baseline with y down, so the font's upper edge y1 becomes
        // the top. With y from -200 to 700 and a scale of 0.02, top is -14 and bottom is 4. Glyphs
        // without an outline, such as a space, are skipped above.
        const float top = -y1 * scale, bottom = -y0 * scale;
        m.inkTop = any ? std::min(m.inkTop, top) : top;
        m.inkBottom = any ? std::max(m.inkBottom, bottom) : bottom;
        any = true;
    }
    return m;
}

Shape TextShape(const Font& font, const std::string& text, float size, float x, float baseline,
                float letterSpacing) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&font.info, size);
    float width = 0.0f;
    std::vector<Shape> glyphs;
    for (const PlacedGlyph& g : Layout(font, text, scale, letterSpacing, width)) {
        std::vector<std::vector<Point>> contours;
        GlyphContours(font, g.glyph, scale, x + g.x, baseline, contours);
        // Each glyph becomes a shape with its own box, which lets Union pass over letters far from
        // the sample.
        if (!contours.empty()) glyphs.push_back(Contours(std::move(contours)));
    }
    return Union(glyphs);
}

Shape TextShapeCentered(const Font& font, const std::string& text, float size, float cx, float cy,
                        float letterSpacing) {
    const TextMetrics m = MeasureText(font, text, size, letterSpacing);
    // Puts the middle of the ink at cy. An ink range of -14 to 4 gives a baseline of cy + 5, so
    // the ink runs from cy - 9 to cy + 9.
    const float baseline = cy - (m.inkTop + m.inkBottom) * 0.5f;
    // Centre on the ink horizontally as well: the first glyph's side bearing would shift it.
    Shape s = TextShape(font, text, size, 0.0f, baseline, letterSpacing);
    if (s.Empty()) return s;
    return Translate(s, cx - (s.minX + s.maxX) * 0.5f, 0.0f);
}

// Measures once at the largest size and shrinks in proportion. Without letter spacing, text 200
// wide at size 50 fits a width of 100 at size 25. Text of no width returns early, which also
// avoids dividing by zero.
float FitTextSize(const Font& font, const std::string& text, float maxSize, float maxWidth,
                  float letterSpacing) {
    const float w = MeasureText(font, text, maxSize, letterSpacing).width;
    if (w <= maxWidth || w <= 0.0f) return maxSize;
    return maxSize * maxWidth / w;
}

}  // namespace artkit
