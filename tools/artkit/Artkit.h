// artkit: the small drawing kit behind Beatmire's image generators.
//
// Everything is drawn into a Canvas of float RGBA pixels (premultiplied alpha, 0..1) and
// written out as PNG or ICO. Shapes are signed distance functions measured in pixels
// (negative inside), so every primitive gets an exact one-pixel anti-aliased edge, strokes
// and outlines are offsets of the same function, and shapes combine with Union, Intersect
// and Subtract. For the cleanest small images, draw at several times the final size and
// resolve with Downsample.
//
// Coordinates: pixels, x to the right, y downwards, (0, 0) the top-left corner of the
// top-left pixel; a pixel's centre is at (x + 0.5, y + 0.5). Angles are radians,
// clockwise on screen (because y points down).
//
// Output is deterministic: the same drawing calls give the same bytes, for one build of the
// C library's maths and of zlib (Debian 12's; optimisation level and sanitizers do not matter).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace artkit {

constexpr float Pi = 3.14159265358979f;

// ---------------------------------------------------------------------------------------
// Colours

// A straight (not premultiplied) colour, every channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

// From the 32-bit 0xAARRGGBB form the game uses everywhere.
constexpr Color Hex(uint32_t argb)
{
    return Color{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f};
}
// From 0xRRGGBB, opaque.
constexpr Color Rgb(uint32_t rgb)
{
    return Hex(0xFF000000u | rgb);
}
Color WithAlpha(Color c, float alpha);
// Linear blend of every channel, t = 0 gives a, t = 1 gives b.
Color Mix(Color a, Color b, float t);
// Towards white (amount 0..1), keeping alpha.
Color Lighten(Color c, float amount);
// Towards black (amount 0..1), keeping alpha.
Color Darken(Color c, float amount);

// The game's palette.
namespace palette {
inline constexpr Color Pink = Hex(0xFFE91E63);
inline constexpr Color Cyan = Hex(0xFF1EC7E9);
inline constexpr Color PinkRed = Hex(0xFFE3256B);
inline constexpr Color Night = Hex(0xFF140F24);  // the dark background
inline constexpr Color Ink = Hex(0xFF0D0A17);    // outlines
inline constexpr Color White = Hex(0xFFFFFFFF);
inline constexpr Color Clear = Hex(0x00000000);
}  // namespace palette

// ---------------------------------------------------------------------------------------
// Canvas

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;  // premultiplied RGBA, row by row from the top

    Canvas() = default;
    Canvas(int w, int h);  // fully transparent

    float* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// How a source colour meets the pixel already there.
enum class Blend {
    Over,   // ordinary painting
    Atop,   // paint only where the canvas already has alpha (shading inside a drawn body)
    Erase,  // remove alpha where the source covers (cut holes)
    Add,    // add light (glows); the result is clamped to 1
};

void Clear(Canvas& canvas, Color color);
// Straight colour of one pixel.
Color GetPixel(const Canvas& canvas, int x, int y);

// Draws src onto dst with its top-left corner at (dx, dy), whole pixels.
void Composite(Canvas& dst, const Canvas& src, int dx, int dy, float opacity = 1.0f,
               Blend blend = Blend::Over);
// Draws src scaled to fit the rectangle (x, y, w, h) of dst, sampling bilinearly.
void CompositeScaled(Canvas& dst, const Canvas& src, float x, float y, float w, float h,
                     float opacity = 1.0f);
// Box-filter reduction by an integer factor; width and height must be multiples of it.
Canvas Downsample(const Canvas& src, int factor);
// Gaussian blur of all four channels with standard deviation sigma (pixels).
void GaussianBlur(Canvas& canvas, float sigma);
// Replaces every pixel's colour by `color`, keeping its alpha times color.a (a silhouette).
void Silhouette(Canvas& canvas, Color color);
// Mirrors the canvas left to right.
void FlipHorizontal(Canvas& canvas);
// Multiplies every pixel's alpha (and premultiplied colour) by factor.
void Fade(Canvas& canvas, float factor);

// ---------------------------------------------------------------------------------------
// Paint: what a filled area is coloured with.

struct ColorStop {
    float at;  // 0..1 along the gradient
    Color color;
};

struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Color color;                   // Solid
    float x0 = 0, y0 = 0;          // Linear start, Radial centre
    float x1 = 0, y1 = 0;          // Linear end
    float radius = 1;              // Radial
    std::vector<ColorStop> stops;  // Linear and Radial, sorted by `at`

    Paint() = default;
    Paint(Color c) : color(c) {}  // NOLINT: a colour is a solid paint
    Color ColorAt(float x, float y) const;
};

Paint LinearGradient(float x0, float y0, float x1, float y1, std::vector<ColorStop> stops);
Paint RadialGradient(float cx, float cy, float radius, std::vector<ColorStop> stops);

// ---------------------------------------------------------------------------------------
// Shapes

struct Point {
    float x = 0, y = 0;
};

// A signed distance function in pixels (negative inside) with a bounding box that holds
// every point of distance below zero. Far from the box (over 64 pixels) some shapes return
// a cheaper lower bound instead of the exact distance; offsets and strokes up to that width
// stay exact. A distance must not change much faster than one per pixel: Fill decides
// whole 8 x 8 blocks that lie clearly inside or outside from one sample at their centre.
struct Shape {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::function<float(float, float)> distance;

    bool Empty() const { return !distance; }
};

Shape Circle(float cx, float cy, float r);
// rotation turns the ellipse about its centre.
Shape Ellipse(float cx, float cy, float rx, float ry, float rotation = 0.0f);
// A rectangle centred on (cx, cy) with corners rounded by `radius`, turned by rotation.
Shape RoundRect(float cx, float cy, float w, float h, float radius, float rotation = 0.0f);
// Same, given by its top-left corner.
Shape RoundRectXYWH(float x, float y, float w, float h, float radius);
// A closed polygon; self-intersections and holes follow the non-zero winding rule.
Shape Polygon(std::vector<Point> points);
// Several closed contours as one filled area (non-zero winding), as fonts store glyphs.
Shape Contours(std::vector<std::vector<Point>> contours);
// A thick line with round caps.
Shape Line(float x0, float y0, float x1, float y1, float width);
// An open polyline of the given width, round joins and caps.
Shape Polyline(std::vector<Point> points, float width);
// A cubic bezier stroke of the given width.
Shape Bezier(Point p0, Point p1, Point p2, Point p3, float width, int segments = 32);
// Points along a cubic bezier (segments + 1 points), for building polygons.
std::vector<Point> BezierPoints(Point p0, Point p1, Point p2, Point p3, int segments = 32);
// A ring of the given width centred on the circle of radius r.
Shape Ring(float cx, float cy, float r, float width);
// A circular arc stroke from angle a0 to a1 (radians, clockwise on screen), round caps.
Shape Arc(float cx, float cy, float r, float a0, float a1, float width);
// A regular star with `points` tips, the first pointing up.
Shape Star(float cx, float cy, float outerR, float innerR, int points);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows (amount > 0) or shrinks the shape by amount pixels.
Shape Offset(const Shape& s, float amount);
// The band of the given width centred on the shape's edge.
Shape Outline(const Shape& s, float width);
// Moves a shape.
Shape Translate(const Shape& s, float dx, float dy);
// Turns a shape about (cx, cy).
Shape Rotate(const Shape& s, float cx, float cy, float angle);
// Scales a shape about (cx, cy) by (sx, sy); the distance is corrected by the smaller factor.
Shape Scale(const Shape& s, float cx, float cy, float sx, float sy);

// Coverage 0..1 of the pixel centred on (x, y): a one-pixel linear ramp across the edge.
float Coverage(const Shape& s, float x, float y);

// ---------------------------------------------------------------------------------------
// Drawing

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, Blend blend = Blend::Over);
// The stroke is centred on the shape's edge.
void Stroke(Canvas& canvas, const Shape& shape, float width, const Paint& paint, Blend blend = Blend::Over);
// Fills the shape, then strokes its edge with `outline` (the stroke lies half outside).
void FillOutlined(Canvas& canvas, const Shape& shape, const Paint& paint, Color outline, float outlineWidth);
// A blurred copy of the shape in `color`, moved by (dx, dy), drawn under what comes next.
void SoftShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float blur, Color color);
// A blurred halo of the shape grown by `spread`, drawn additively or over.
void Glow(Canvas& canvas, const Shape& shape, float spread, float blur, Color color,
          Blend blend = Blend::Over);

// ---------------------------------------------------------------------------------------
// Text (TrueType fonts through stb_truetype; glyph outlines become Shapes)

struct Font;
// The DejaVu font file of that name from fonts-dejavu-core, e.g. "DejaVuSans-Bold.ttf".
std::string DejaVuPath(const std::string& fileName);
// Loads a font; null when the file cannot be read or parsed.
std::shared_ptr<Font> LoadFont(const std::string& path);

struct TextMetrics {
    float width = 0;    // advance width of the whole line, kerning included
    float ascent = 0;   // font ascent above the baseline
    float descent = 0;  // font descent below the baseline (positive)
    float inkTop = 0;   // top of the drawn glyphs, relative to the baseline (negative is up)
    float inkBottom = 0;
};

// `size` is the pixel height of the font's em square. Text is UTF-8, one line.
TextMetrics MeasureText(const Font& font, const std::string& text, float size, float letterSpacing = 0.0f);
// The glyphs of one line as a shape, the baseline starting at (x, baseline).
Shape TextShape(const Font& font, const std::string& text, float size, float x, float baseline,
                float letterSpacing = 0.0f);
// The same, placed so that the ink of the line is centred on (cx, cy).
Shape TextShapeCentered(const Font& font, const std::string& text, float size, float cx, float cy,
                        float letterSpacing = 0.0f);
// The largest size, at most maxSize, at which the line fits into maxWidth.
float FitTextSize(const Font& font, const std::string& text, float maxSize, float maxWidth,
                  float letterSpacing = 0.0f);

// ---------------------------------------------------------------------------------------
// Files

// 8-bit straight RGBA pixels, rows from the top. Fully transparent pixels take the colour of
// their nearest visible neighbours (a few pixels deep, then black), so that bilinear
// filtering in the game shows no dark fringes around sprites.
std::vector<uint8_t> ToRgba8(const Canvas& canvas);
// PNG bytes at fixed settings (zlib level 9, per-row adaptive filters), no extra chunks.
std::vector<uint8_t> EncodePng(const Canvas& canvas);
// The same without the alpha channel (every pixel taken as opaque): a quarter fewer bytes
// for pictures that cover the whole screen.
std::vector<uint8_t> EncodeOpaquePng(const Canvas& canvas);
// Writes a PNG, creating missing parent folders. False on failure.
bool WritePng(const Canvas& canvas, const std::string& path);
// A Windows icon holding each canvas as a PNG-compressed entry (sizes up to 256); empty
// when a canvas is missing or too large.
std::vector<uint8_t> EncodeIco(const std::vector<const Canvas*>& images);
// Writes EncodeIco's bytes, creating missing parent folders. False on failure.
bool WriteIco(const std::vector<const Canvas*>& images, const std::string& path);
// A 24-bit Windows bitmap, rows from the bottom as the format keeps them, every pixel taken as
// opaque: what installers take for their page pictures.
std::vector<uint8_t> EncodeBmp(const Canvas& canvas);
// Writes raw bytes, creating missing parent folders. False on failure.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artkit
