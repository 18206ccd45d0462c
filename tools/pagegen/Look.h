// The shared look of every page, button and label: colours, fonts, text layout, the page
// backdrop, panels and the button body. Pages are drawn at twice the world size (a page of
// 800 x 600 world units is 1600 x 1200 pixels), buttons and labels at four times.
#pragma once

#include <string>
#include <vector>

#include "Artkit.h"

namespace pagegen {

using artkit::Canvas;
using artkit::Color;
using artkit::Paint;
using artkit::Shape;

namespace colors {
inline constexpr Color Pink = artkit::palette::Pink;
inline constexpr Color Cyan = artkit::palette::Cyan;
inline constexpr Color PinkRed = artkit::palette::PinkRed;
inline constexpr Color White = artkit::palette::White;
inline constexpr Color Ink = artkit::palette::Ink;
inline constexpr Color Night = artkit::palette::Night;
inline constexpr Color Plum = artkit::Rgb(0x2B1A45);      // panel tops
inline constexpr Color DeepPlum = artkit::Rgb(0x1A1030);  // panel bottoms
inline constexpr Color Lavender = artkit::Rgb(0xD9D2F2);  // body text
inline constexpr Color Muted = artkit::Rgb(0x9A90BF);     // hints
inline constexpr Color DeepCyan = artkit::Rgb(0x0B86A3);
inline constexpr Color DeepPink = artkit::Rgb(0xB0164C);
}  // namespace colors

struct Fonts {
    std::shared_ptr<artkit::Font> regular;
    std::shared_ptr<artkit::Font> bold;
    std::shared_ptr<artkit::Font> condensed;  // bold condensed, for tight buttons
};
// The DejaVu fonts, loaded on first use; null members when a font file is missing.
const Fonts& GetFonts();
bool FontsLoaded();
inline const artkit::Font& Bold() { return *GetFonts().bold; }
inline const artkit::Font& Regular() { return *GetFonts().regular; }

enum class Align { Left, Center, Right };

// Height of the capital letters of the DejaVu Sans faces, in em.
inline constexpr float CapHeight = 0.729f;

// One line as a shape, its baseline at y; x is the left edge, centre or right edge by align.
Shape TextLine(const artkit::Font& font, const std::string& text, float size, float x,
               float baseline, Align align);
// A soft dark shadow under a text shape of the given em size.
void ShadowUnder(Canvas& canvas, const Shape& text, float size);

// One line with its baseline at y; x is the left edge, centre or right edge by align.
void DrawText(Canvas& canvas, const artkit::Font& font, const std::string& text, float size,
              float x, float baseline, const Paint& paint, Align align = Align::Left);
// The same with a soft dark shadow underneath, for text over busy backgrounds.
void DrawTextShadowed(Canvas& canvas, const artkit::Font& font, const std::string& text,
                      float size, float x, float baseline, const Paint& paint,
                      Align align = Align::Left);
// One line whose ink is centred on (cx, cy).
void DrawTextCentered(Canvas& canvas, const artkit::Font& font, const std::string& text,
                      float size, float cx, float cy, const Paint& paint, bool shadow = true);

// Breaks text into lines no wider than width; "\n" forces a break.
std::vector<std::string> WrapText(const artkit::Font& font, const std::string& text, float size,
                                  float width);
// A wrapped paragraph whose first baseline is at `baseline`; returns the baseline that would
// follow the last line.
float DrawParagraph(Canvas& canvas, const artkit::Font& font, const std::string& text,
                    float size, float x, float baseline, float width, float lineHeight,
                    const Paint& paint, Align align = Align::Left);

// The dark page background: a vertical night gradient, a coloured glow from above, two
// faint music staves and a vignette.
void Backdrop(Canvas& canvas, Color glow);
// Five wavy staff lines across a canvas of the given width, centred on y.
std::vector<Shape> StaffLines(float width, float y, float spacing, float amplitude, float phase,
                              float lineWidth);
// The same lines filled in one colour.
void Staff(Canvas& canvas, float y, float spacing, float amplitude, float phase, float width,
           Color color);
// A soft glow or shadow from the shape's distance field: full inside, fading out over
// `reach` pixels, moved by (dx, dy). Much cheaper than blurring for large shapes.
void Halo(Canvas& canvas, const Shape& shape, float reach, Color color, float dx, float dy);
// Rounded equaliser bars standing on the line y between x0 and x1, pink at the top and cyan
// at the foot, their heights a fixed rolling pattern.
void Equaliser(Canvas& canvas, float x0, float x1, float y, float maxHeight, int bars, float alpha);
// A rounded panel with a soft shadow and a thin cyan rim.
void Panel(Canvas& canvas, float x, float y, float w, float h, float radius = 40.0f);
// A page heading centred on x, with the cyan echo behind the pink letters.
void Heading(Canvas& canvas, const std::string& text, float cx, float baseline, float size);
// The page-turn hint and, when pages > 0, a row of dots marking the current page.
void PageFooter(Canvas& canvas, const std::string& hint, int page, int pages);
// A music glyph (U+2669 and friends) at the given size, its ink centred on (cx, cy).
void NoteGlyph(Canvas& canvas, const std::string& glyph, float size, float cx, float cy,
               Color color, float rotation = 0.0f);

enum class ButtonStyle {
    Pink,     // main actions
    Cyan,     // navigation and settings
    Hollow,   // a setting that is switched off
};
// A button body filling a canvas of w x h pixels with a transparent margin, its label of
// one or two lines centred. textSize is the em size in pixels; condensed letters suit the
// buttons the game draws small.
Canvas Button(int w, int h, const std::vector<std::string>& lines, ButtonStyle style,
              float textSize, float cornerRadius, bool condensed = false);
// The rounded button shape that Button fills, for icons drawn in the same style.
Shape ButtonShape(int w, int h, float cornerRadius);
void PaintButtonBody(Canvas& canvas, const Shape& body, ButtonStyle style);
Color ButtonTextColor(ButtonStyle style);

}  // namespace pagegen
