// Icons: the cursor, the fullscreen toggles, the HUD bar, the small menu icons, the engine
// logo, the main menu backdrop and the window icon.
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace spritegen {

namespace {

std::shared_ptr<artkit::Font> BoldFont()
{
    static std::shared_ptr<artkit::Font> font = artkit::LoadFont(artkit::DejaVuPath("DejaVuSans-Bold.ttf"));
    return font;
}

// The plate every small button icon sits on: dark glass with a cyan rim.
void Plate(Art& a, float cx, float cy, float size, float radius)
{
    const Shape plate = RoundRect(cx, cy, size, size, radius);
    a.shadow(plate, 0, size * 0.02f, size * 0.02f, WithAlpha(Ink, 0.7f));
    a.fill(plate,
           LinearGradient(0, cy - size / 2, 0, cy + size / 2, {{0, Rgb(0x3A2F5C)}, {1, Rgb(0x1A1430)}}));
    a.stroke(artkit::Offset(plate, -size * 0.035f), size * 0.05f, palette::Cyan);
    a.fill(RoundRect(cx, cy - size * 0.3f, size * 0.7f, size * 0.06f, size * 0.03f),
           WithAlpha(palette::White, 0.12f));
}

// A glyph in white with a dark rim, so it reads on the plate and on any backdrop.
void Glyph(Art& a, const Shape& s, float inkWidth)
{
    a.fillOutlined(s, palette::White, Ink, inkWidth);
}

// ---------------------------------------------------------------------------------------

// A reticle: ring, four ticks and a pink centre; its hot spot is the exact centre. While the
// shield is up the ring is twice as bold and glows in the shield's cyan, so that where the player
// looks tells whether the shield is raised.
Canvas DrawCursor(bool shieldUp)
{
    Art a(200, 200);
    const float c = 100;
    std::vector<Shape> parts = {artkit::Ring(c, c, 52, shieldUp ? 22.0f : 11.0f)};
    for (int i = 0; i < 4; ++i) {
        const float ang = Pi / 2 * i;
        parts.push_back(Line(c + std::cos(ang) * 66, c + std::sin(ang) * 66, c + std::cos(ang) * 80,
                             c + std::sin(ang) * 80, 11));
    }
    const Shape reticle = artkit::Union(parts);
    const Color tone = shieldUp ? palette::Cyan : palette::Pink;
    a.glow(reticle, 1, 3, WithAlpha(tone, shieldUp ? 0.9f : 0.6f));
    a.fillOutlined(reticle, palette::White, Ink, 7);
    a.fillOutlined(Circle(c, c, 12), tone, Ink, 6);
    return a.resolve();
}

// Four corner arrows pointing out (enter fullscreen) or in (leave it).
Canvas DrawScreenToggle(bool outwards)
{
    Art a(200, 200);
    const float c = 100;
    Plate(a, c, c, 168, 34);
    std::vector<Shape> arrows;
    for (int i = 0; i < 4; ++i) {
        const float sx = (i % 2 == 0) ? -1.0f : 1.0f, sy = (i < 2) ? -1.0f : 1.0f;
        // The corner of each arrow sits near the plate's corner, or near the middle.
        const float tip = outwards ? 54.0f : 16.0f, back = outwards ? 16.0f : 54.0f;
        const float tx = c + sx * tip, ty = c + sy * tip;
        const float bx = c + sx * back, by = c + sy * back;
        const float d = outwards ? -1.0f : 1.0f;
        arrows.push_back(artkit::Polygon({{tx, ty}, {tx + d * sx * 34, ty}, {tx, ty + d * sy * 34}}));
        arrows.push_back(Line(tx + d * sx * 10, ty + d * sy * 10, bx, by, 13));
    }
    Glyph(a, artkit::Union(arrows), 6);
    return a.resolve();
}

// White so the game can tint it: the HUD strip (cyan) and the progress fill (pink).
Canvas DrawBarFill()
{
    Art a(32, 64, 1);
    // A glassy bar: a bright rim of light at the top, shading down to a darker base.
    a.fill(artkit::RoundRectXYWH(0, 0, 32, 64, 0), LinearGradient(0, 0, 0, 64,
                                                                  {{0, Rgb(0xFFFFFF)},
                                                                   {0.12f, Rgb(0xFFFFFF)},
                                                                   {0.16f, Rgb(0xE6E6E6)},
                                                                   {0.55f, Rgb(0xD2D2D2)},
                                                                   {0.94f, Rgb(0x9E9E9E)},
                                                                   {1, Rgb(0x7A7A7A)}}));
    return a.resolve();
}

// The progress bar's frame. The game draws the fill under it, 142 x 20 units with its left
// edge 4 units in from the frame's and its centre 4 units above the frame's; the slot is cut
// out to match. The top 17 units lie above the screen, so everything stays below them.
Canvas DrawPointBar()
{
    const float k = 4.0f;  // pixels per world unit
    Art a(150 * 4, 90 * 4);
    const float slotX = 4 * k, slotW = 142 * k, slotY = 31 * k, slotH = 20 * k;
    const Shape slot = artkit::RoundRectXYWH(slotX, slotY, slotW, slotH, 6 * k * 0.5f);
    const Shape frame = artkit::RoundRectXYWH(1 * k, slotY - 3.5f * k, 148 * k, slotH + 7 * k, 7 * k);
    a.fill(artkit::Subtract(frame, slot),
           LinearGradient(0, frame.minY, 0, frame.maxY, {{0, Rgb(0x4A3F70)}, {1, Rgb(0x1A1430)}}));
    a.stroke(frame, 1.2f * k, Ink);
    a.stroke(artkit::Offset(frame, -0.9f * k), 0.5f * k, WithAlpha(palette::Cyan, 0.9f));
    // The slot stays clear so the fill drawn under the frame shows through.
    a.fill(slot, palette::White, Blend::Erase);
    a.stroke(slot, 1.0f * k, Ink);
    // Ticks every fifth of the way, drawn over the fill.
    for (int i = 1; i < 5; ++i) {
        const float x = slotX + slotW * i / 5.0f;
        a.fill(Line(x, slotY + 2 * k, x, slotY + slotH - 2 * k, 0.6f * k), WithAlpha(Ink, 0.35f));
    }
    // Gloss over the top of the slot.
    a.fill(artkit::RoundRectXYWH(slotX + 2 * k, slotY + 1.5f * k, slotW - 4 * k, 4 * k, 2 * k),
           WithAlpha(palette::White, 0.22f));
    return a.resolve();
}

Canvas DrawGear()
{
    Art a(200, 200);
    const float c = 100;
    Plate(a, c, c, 168, 34);
    std::vector<Point> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const float ang = 2 * Pi * (i / 4 + (i % 4) * 0.25f) / teeth - Pi / teeth * 0.5f;
        const float r = (i % 4 == 1 || i % 4 == 2) ? 62.0f : 46.0f;
        pts.push_back({c + std::cos(ang) * r, c + std::sin(ang) * r});
    }
    const Shape gear = artkit::Subtract(artkit::Polygon(pts), Circle(c, c, 20));
    Glyph(a, gear, 6);
    a.fill(artkit::Ring(c, c, 20, 5), palette::Pink);
    return a.resolve();
}

Canvas DrawCheckBox(bool checked)
{
    Art a(160, 160);
    const float c = 80;
    Plate(a, c, c, 134, 27);
    a.fill(RoundRect(c, c, 92, 92, 16), Rgb(0x0E0B18));
    a.stroke(RoundRect(c, c, 92, 92, 16), 5, WithAlpha(palette::White, 0.85f));
    if (checked) {
        const Shape tick = artkit::Polyline({{48, 82}, {70, 104}, {114, 52}}, 17);
        a.glow(tick, 2, 5, WithAlpha(palette::Pink, 0.8f));
        a.fillOutlined(tick, palette::Pink, Ink, 5);
    }
    return a.resolve();
}

// The arrows of the options rows: right (up a step) or left (down a step).
Canvas DrawArrow(bool right)
{
    Art a(160, 160);
    const float c = 80;
    Plate(a, c, c, 134, 27);
    const float d = right ? 1.0f : -1.0f;
    const Shape arrow =
        artkit::Offset(artkit::Polygon({{c - d * 24, c - 36}, {c + d * 32, c}, {c - d * 24, c + 36}}), 4);
    Glyph(a, arrow, 6);
    return a.resolve();
}

// The engine's logo for the first logo page: a kiln with a fire in its arch, and the name.
Canvas DrawEngineLogo()
{
    const int w = 1500, h = 436;
    Art a(w, h, 2);
    const Color red = palette::PinkRed;
    // The kiln sits left of the name; the two together are centred in the image.
    const auto font = BoldFont();
    const float nameWidth = font ? std::max(artkit::MeasureText(*font, "KILN", 230, 12).width,
                                            8 + artkit::MeasureText(*font, "ENGINE", 96, 46).width)
                                 : 0.0f;
    const float kx = w * 0.5f - (220 + nameWidth + 6 - 155) * 0.5f, ky = 224;
    // The kiln: a brick dome with an arched mouth and a chimney.
    const Shape dome =
        artkit::Union(Ellipse(kx, ky + 10, 150, 150), artkit::RoundRectXYWH(kx - 150, ky + 10, 300, 150, 0));
    const Shape kiln = artkit::Intersect(dome, artkit::RoundRectXYWH(kx - 200, ky - 160, 400, 310, 0));
    const Shape chimney = artkit::RoundRectXYWH(kx + 60, ky - 190, 52, 90, 8);
    const Shape body = artkit::Union(kiln, chimney);
    a.shadow(body, 0, 10, 14, WithAlpha(Rgb(0x000000), 0.6f));
    a.fillOutlined(
        body, LinearGradient(0, ky - 190, 0, ky + 160, {{0, Lighten(red, 0.15f)}, {1, Darken(red, 0.45f)}}),
        Ink, 10);
    // Brick courses.
    for (int row = 0; row < 5; ++row) {
        const float y = ky - 90 + row * 52.0f;
        a.fill(artkit::Intersect(artkit::Offset(kiln, -10), Line(kx - 200, y, kx + 200, y, 5)),
               WithAlpha(Ink, 0.45f));
        for (int col = -3; col <= 3; ++col) {
            const float x = kx + col * 70.0f + (row % 2) * 35.0f;
            a.fill(artkit::Intersect(artkit::Offset(kiln, -10), Line(x, y, x, y + 52, 5)),
                   WithAlpha(Ink, 0.45f));
        }
    }
    const Shape mouth =
        artkit::Union(Circle(kx, ky + 70, 72), artkit::RoundRectXYWH(kx - 72, ky + 70, 144, 90, 0));
    const Shape mouthClipped =
        artkit::Intersect(mouth, artkit::RoundRectXYWH(kx - 100, ky - 20, 200, 180, 0));
    a.fillOutlined(mouthClipped, Rgb(0x1A0A10), Ink, 8);
    // The flame inside, in the game's pink and a hot core.
    const Shape flame = artkit::Polygon([&] {
        std::vector<Point> pts;
        const auto left = artkit::BezierPoints({kx, ky + 5}, {kx - 30, ky + 55}, {kx - 60, ky + 90},
                                               {kx - 40, ky + 150}, 20);
        const auto right = artkit::BezierPoints({kx + 40, ky + 150}, {kx + 62, ky + 95}, {kx + 20, ky + 70},
                                                {kx, ky + 5}, 20);
        pts.insert(pts.end(), left.begin(), left.end());
        pts.insert(pts.end(), right.begin(), right.end());
        return pts;
    }());
    a.glow(flame, 6, 16, WithAlpha(Rgb(0xFF7043), 0.9f));
    a.fill(flame, LinearGradient(0, ky + 5, 0, ky + 150,
                                 {{0, Rgb(0xFF4081)}, {0.6f, Rgb(0xFF8A50)}, {1, Rgb(0xFFE082)}}));
    a.fill(artkit::Scale(flame, kx, ky + 150, 0.5f, 0.55f), Rgb(0xFFF3C4));
    // The name.
    if (font) {
        const Shape name = artkit::TextShape(*font, "KILN", 230, kx + 220, 262, 12);
        a.shadow(name, 0, 10, 12, WithAlpha(Rgb(0x000000), 0.6f));
        a.fillOutlined(name, LinearGradient(0, 90, 0, 262, {{0, Rgb(0xFFFFFF)}, {1, Rgb(0xFFD0DC)}}), Ink,
                       12);
        const Shape sub = artkit::TextShape(*font, "ENGINE", 96, kx + 228, 380, 46);
        a.fillOutlined(sub, red, Ink, 8);
    }
    return a.resolve();
}

// The main menu's backdrop. The buttons are drawn on top of it by the game: play at (5, 57),
// how to play at (-87, -15), credits at (95, -15), exit at (5, -135); the gear and the
// fullscreen toggle in the top right corner. The title sits above them.
Canvas DrawMenuBackdrop()
{
    const int w = 1600, h = 1200;
    Art a(w, h, 1);
    auto X = [&](float wx) { return w * 0.5f + wx * 2.0f; };
    auto Y = [&](float wy) { return h * 0.5f - wy * 2.0f; };
    a.fill(artkit::RoundRectXYWH(0, 0, w, h, 0),
           RadialGradient(w * 0.5f, h * 0.42f, w * 0.75f,
                          {{0, Rgb(0x3A1F5C)}, {0.55f, Rgb(0x1C1233)}, {1, Rgb(0x0A0714)}}));
    // Stage lights sweeping up from the floor.
    for (int i = 0; i < 4; ++i) {
        const float bx = w * (0.12f + 0.25f * i);
        const float lean = (i % 2 == 0 ? 1.0f : -1.0f) * 160;
        const Color beam = i % 2 == 0 ? palette::Pink : palette::Cyan;
        a.fill(artkit::Polygon({{bx - 18, static_cast<float>(h)},
                                {bx + 18, static_cast<float>(h)},
                                {bx + lean + 150, 0},
                                {bx + lean - 150, 0}}),
               LinearGradient(0, h, 0, 0, {{0, WithAlpha(beam, 0.22f)}, {1, WithAlpha(beam, 0.0f)}}));
    }
    // An equaliser along the bottom, bars in steps like a level meter.
    const int bars = 40;
    for (int i = 0; i < bars; ++i) {
        const float x = i * (w / static_cast<float>(bars));
        const float level = 0.25f + 0.75f * std::fabs(std::sin(i * 0.55f) * std::cos(i * 0.23f + 1.0f));
        const int cells = static_cast<int>(level * 9) + 1;
        for (int cIdx = 0; cIdx < cells; ++cIdx) {
            const float y = h - 14 - cIdx * 22.0f;
            const Color col = Mix(palette::Cyan, palette::Pink, cIdx / 9.0f);
            a.fill(artkit::RoundRectXYWH(x + 6, y - 16, w / static_cast<float>(bars) - 12, 16, 4),
                   WithAlpha(col, 0.55f));
        }
    }
    // Notes drifting in the air on either side.
    const struct {
        float x, y, s, r;
        bool pink;
    } notes[] = {{-330, 150, 1.2f, -0.2f, true},  {-270, -40, 0.8f, 0.25f, false},
                 {-350, -180, 1.0f, 0.1f, false}, {300, 120, 1.0f, 0.2f, false},
                 {340, -70, 1.3f, -0.15f, true},  {260, -200, 0.8f, 0.3f, true},
                 {-365, 262, 0.7f, 0.1f, false},  {365, 40, 0.7f, -0.2f, true}};
    for (const auto& n : notes) {
        const float nx = X(n.x), ny = Y(n.y), s = n.s * 40;
        const Shape note = artkit::Rotate(
            artkit::Union({Ellipse(nx - s * 0.5f, ny + s * 1.1f, s * 0.62f, s * 0.46f, -0.35f),
                           Line(nx + 0.05f * s, ny + s * 1.0f, nx + 0.05f * s, ny - s * 1.2f, s * 0.2f),
                           artkit::Polyline(artkit::BezierPoints({nx + 0.05f * s, ny - s * 1.15f},
                                                                 {nx + s * 0.8f, ny - s * 0.7f},
                                                                 {nx + s * 0.9f, ny - s * 0.2f},
                                                                 {nx + s * 0.55f, ny + s * 0.2f}, 16),
                                            s * 0.2f)}),
            nx, ny, n.r);
        const Color col = n.pink ? palette::Pink : palette::Cyan;
        a.glow(note, 2, 12, WithAlpha(col, 0.5f));
        a.fill(note, WithAlpha(Lighten(col, 0.2f), 0.85f));
    }
    // The title, in the game logo's style: pink letters over a cyan offset, glowing.
    const auto font = BoldFont();
    if (font) {
        const float ty = Y(188);
        const Shape title = artkit::TextShapeCentered(*font, "BEATMIRE", 176, X(5), ty, 10);
        a.glow(title, 10, 30, WithAlpha(palette::Pink, 0.7f));
        a.fill(artkit::Translate(title, -7, 9), palette::Cyan);
        a.fill(title, LinearGradient(0, ty - 70, 0, ty + 70,
                                     {{0, Rgb(0xFF8AB8)}, {0.5f, palette::Pink}, {1, palette::PinkRed}}));
        a.fill(artkit::Intersect(title, artkit::RoundRectXYWH(0, ty - 80, static_cast<float>(w), 30, 0)),
               WithAlpha(palette::White, 0.25f));
        const Shape tag =
            artkit::TextShapeCentered(*font, "Catch the beat. Send it back.", 40, X(5), Y(122), 1);
        a.fill(tag, Rgb(0xD9D4EE));
    }
    // A soft panel behind the buttons.
    const Shape panel = artkit::RoundRectXYWH(X(-150), Y(100), 310 * 2.0f, 270 * 2.0f, 40);
    a.fill(panel, WithAlpha(Rgb(0x0A0714), 0.45f));
    a.stroke(panel, 3, WithAlpha(palette::Cyan, 0.35f));
    return a.resolve();
}

// The window icon: a pink note inside Alex's cyan shield ring.
Canvas DrawFavIcon(int size)
{
    Art a(size, size, 8);
    const float k = size / 32.0f;
    a.fill(Circle(16 * k, 16 * k, 15.5f * k), Rgb(0x1C1233));
    a.fill(artkit::Arc(16 * k, 16 * k, 12.5f * k, -Pi * 0.35f, Pi * 0.35f, 3.2f * k), palette::Cyan);
    const Shape note = artkit::Union(Ellipse(12.5f * k, 21.5f * k, 4.6f * k, 3.4f * k, -0.4f),
                                     Line(16.4f * k, 21 * k, 16.4f * k, 7 * k, 2.4f * k));
    a.fill(artkit::Union(
               note, artkit::Polyline({{16.4f * k, 7.5f * k}, {20.5f * k, 10.5f * k}, {20.5f * k, 14 * k}},
                                      2.4f * k)),
           palette::Pink);
    return a.resolve();
}

// The installer's pages, plain: the window icon on the game's dark ground beside the welcome and
// finish pages' text, and small at the right end of the other pages' white header.
Canvas DrawInstallerWelcome()
{
    Canvas page(164, 314);
    artkit::Clear(page, Rgb(0x1C1233));
    artkit::Composite(page, DrawFavIcon(128), 18, 60);
    return page;
}

Canvas DrawInstallerHeader()
{
    Canvas header(150, 57);
    artkit::Clear(header, Rgb(0xFFFFFF));
    artkit::Composite(header, DrawFavIcon(48), 150 - 48 - 6, 4);
    return header;
}

}  // namespace

void AddIcons(Jobs& jobs)
{
    AddPng(jobs, "Icons/cursor2.png", [] { return DrawCursor(false); });
    AddPng(jobs, "Icons/cursorShieldUp.png", [] { return DrawCursor(true); });
    AddPng(jobs, "Icons/FullScreen.png", [] { return DrawScreenToggle(true); });
    AddPng(jobs, "Icons/SmallScreen.png", [] { return DrawScreenToggle(false); });
    AddPng(jobs, "Icons/barFill.png", [] { return DrawBarFill(); });
    AddPng(jobs, "Icons/pointBar.png", [] { return DrawPointBar(); });
    AddPng(jobs, "Icons/Oakhaven_Marrowby_WEB_RED.png", [] { return DrawEngineLogo(); });
    AddPng(jobs, "Menu/gearOptions.png", [] { return DrawGear(); });
    AddPng(jobs, "Menu/boxChecked.png", [] { return DrawCheckBox(true); });
    AddPng(jobs, "Menu/boxUnchecked.png", [] { return DrawCheckBox(false); });
    AddPng(jobs, "Menu/volumeUp.png", [] { return DrawArrow(true); });
    AddPng(jobs, "Menu/volumeDown.png", [] { return DrawArrow(false); });
    AddPng(jobs, "Menu/menuSmol.png", [] { return DrawMenuBackdrop(); });
    AddFile(jobs, "FavIcon.ico", [] {
        const Canvas small = DrawFavIcon(16), big = DrawFavIcon(32);
        return artkit::EncodeIco({&small, &big});
    });
}

void AddWindowsArt(Jobs& jobs)
{
    // Explorer, the Start menu and the taskbar pick the size nearest theirs, up to 256 px at high DPI.
    AddFile(jobs, "Beatmire.ico", [] {
        std::vector<Canvas> sizes;
        for (int side : {16, 24, 32, 48, 64, 256}) {
            sizes.push_back(DrawFavIcon(side));
        }
        std::vector<const Canvas*> images;
        for (const Canvas& c : sizes) {
            images.push_back(&c);
        }
        return artkit::EncodeIco(images);
    });
    AddFile(jobs, "installer-welcome.bmp", [] { return artkit::EncodeBmp(DrawInstallerWelcome()); });
    AddFile(jobs, "installer-header.bmp", [] { return artkit::EncodeBmp(DrawInstallerHeader()); });
}

void AddDesktopIcons(Jobs& jobs)
{
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        AddPng(jobs, size + "/apps/beatmire.png", [side] { return DrawFavIcon(side); });
    }
}

}  // namespace spritegen
