// The shield, the notes the enemies fire, obstacles, pickups, the floor, the stairs and the
// hit flash.
#include "Art.h"

#include <cmath>
#include <string>
#include <vector>

namespace spritegen {

namespace {

// A small deterministic hash for scattering details: same inputs, same value in 0..1.
float Hash(int a, int b, int seed = 0)
{
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// A blob whose radius wobbles with a few fixed harmonics.
Shape Blob(float cx, float cy, float rx, float ry, int seed, float wobble, int points = 48)
{
    std::vector<Point> pts;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * Pi * i / points;
        float k = 1.0f;
        for (int h = 2; h <= 5; ++h) {
            k += wobble * (Hash(seed, h) - 0.5f) * std::sin(a * h + Hash(seed, h, 1) * 6.28f) / (h - 1);
        }
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return artkit::Polygon(std::move(pts));
}

// ---------------------------------------------------------------------------------------
// The shield: a curved energy blade, concave towards Alex (on its left).

Canvas DrawShield(bool charged)
{
    Art a(37, 144);
    const float sag = 13.0f, half = 54.0f;
    const float r = (half * half + sag * sag) / (2.0f * sag);
    const float cx = 24.0f - r, cy = 72.0f;
    const float span = std::asin(half / r);
    const Color core = charged ? palette::PinkRed : palette::Cyan;
    const Color hot = charged ? Rgb(0xFFD0E0) : Rgb(0xD8FAFF);
    // Thick and glowing, so that a raised shield reads at a glance.
    const Shape blade = artkit::Arc(cx, cy, r, -span, span, 11.0f);
    a.glow(blade, 1.0f, 1.0f, WithAlpha(core, 0.95f));
    a.fillOutlined(blade,
                   RadialGradient(cx, cy, r + 6,
                                  {{0.9f, Darken(core, 0.3f)}, {0.97f, core}, {1.0f, Lighten(core, 0.4f)}}),
                   WithAlpha(Darken(core, 0.7f), 0.9f), 2.0f);
    a.fill(artkit::Arc(cx, cy, r + 2.0f, -span * 0.85f, span * 0.85f, 4.0f), WithAlpha(hot, 0.95f));
    if (charged) {
        // Charged: sparks along the edge say the shockwave is ready.
        for (int i = 0; i < 5; ++i) {
            const float ang = -span * 0.8f + span * 1.6f * i / 4.0f;
            const float px = cx + std::cos(ang) * (r + 3.5f), py = cy + std::sin(ang) * (r + 3.5f);
            a.fill(artkit::Star(px, py, 4.5f, 1.6f, 4), hot, Blend::Over);
        }
    }
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// Notes: white so the game can tint them, with a thick opaque dark rim that survives the tint.
// The light body stands out on the dark tiles and the rim on the light ones (gum, broken CDs),
// and each shot has a shape of its own, so that they are told apart without their colours. Each
// fills its box: the shots are small.

namespace {

constexpr float NoteRim = 4.0f;

}  // namespace

// An enemy's note: a plain quarter note, its head low and its stem up.
Canvas DrawQuarterNote()
{
    Art a(28, 80);
    const Shape head = Ellipse(13.0f, 65.0f, 9.5f, 7.6f, -0.38f);
    const Shape stem = Line(19.5f, 63.0f, 19.5f, 9.0f, 9.0f);
    a.fillOutlined(artkit::Union(head, stem), Rgb(0xFFFFFF), Ink, NoteRim);
    return a.resolve();
}

// A note sent back by the shield: an eighth note upside down, its head high and its flag
// sweeping up from the foot of the stem, so that it reads apart from an enemy's note.
Canvas DrawNoteSentBack()
{
    Art a(28, 80);
    const Shape head = Ellipse(15.0f, 15.0f, 9.5f, 7.6f, -0.38f);
    const Shape stem = Line(8.5f, 17.0f, 8.5f, 71.0f, 9.0f);
    auto flagPath = artkit::BezierPoints({8.5f, 71.0f}, {12.0f, 58.0f}, {22.0f, 56.0f}, {20.5f, 41.0f}, 12);
    const Shape flag = artkit::Polyline(flagPath, 8.0f);
    a.fillOutlined(artkit::Union(artkit::Union(head, stem), flag), Rgb(0xFFFFFF), Ink, NoteRim);
    return a.resolve();
}

// The cowboy's rest: a bold zigzag and hook, twice a note's width.
Canvas DrawQuarterRest()
{
    Art a(56, 80);
    std::vector<Point> path = {{20, 11}, {36, 27}, {23, 41}, {37, 55}};
    auto hook = artkit::BezierPoints({37, 55}, {26, 50}, {14, 56}, {27, 69}, 16);
    path.insert(path.end(), hook.begin() + 1, hook.end());
    const Shape rest = artkit::Polyline(path, 13.0f);
    a.fillOutlined(rest, Rgb(0xFFFFFF), Ink, NoteRim);
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// Obstacles, one room cell each (92 x 82).

// A speaker cabinet: walls are stacks of them, so the tile repeats edge to edge.
Canvas DrawWall()
{
    Art a(92, 82);
    const float w = 92, h = 82;
    a.fill(artkit::RoundRectXYWH(0, 0, w, h, 0),
           LinearGradient(0, 0, 0, h, {{0, Rgb(0x3A3452)}, {1, Rgb(0x241F36)}}));
    // Bevelled cabinet edges: light on top and left, dark on bottom and right.
    a.fill(artkit::RoundRectXYWH(0, 0, w, 3, 0), WithAlpha(Rgb(0x6E6690), 0.9f));
    a.fill(artkit::RoundRectXYWH(0, 0, 3, h, 0), WithAlpha(Rgb(0x5A5378), 0.9f));
    a.fill(artkit::RoundRectXYWH(0, h - 3, w, 3, 0), Rgb(0x120E1E));
    a.fill(artkit::RoundRectXYWH(w - 3, 0, 3, h, 0), Rgb(0x171226));
    // Corner screws.
    for (float sx : {9.0f, w - 9.0f}) {
        for (float sy : {9.0f, h - 9.0f}) {
            a.fillOutlined(Circle(sx, sy, 2.6f), Rgb(0x8C86A8), Ink, 1.2f);
        }
    }
    // Woofer: pink rim, dark cone, dust cap.
    const float cx = w * 0.5f, cy = h * 0.5f + 2;
    a.fill(Circle(cx, cy, 30), Rgb(0x15111F));
    a.stroke(artkit::Ring(cx, cy, 27, 0.01f), 4.0f, palette::Pink);
    a.fill(
        Circle(cx, cy, 24),
        RadialGradient(cx - 6, cy - 8, 34, {{0, Rgb(0x4A4560)}, {0.6f, Rgb(0x2A2538)}, {1, Rgb(0x120F1A)}}));
    a.stroke(artkit::Ring(cx, cy, 16, 0.01f), 1.4f, WithAlpha(Rgb(0x5E5878), 0.8f));
    a.fill(Circle(cx, cy, 8), RadialGradient(cx - 2, cy - 3, 10, {{0, Rgb(0x8E88AA)}, {1, Rgb(0x3A3550)}}));
    // Tweeter in the top corner area.
    a.fill(Circle(w - 16, 15, 5), Rgb(0x15111F));
    a.fill(Circle(w - 16, 15, 3), palette::Cyan);
    return a.resolve();
}

// A pit: the floor breaks off into darkness.
Canvas DrawHole()
{
    Art a(92, 82);
    const float cx = 46, cy = 41;
    const Shape rim = Blob(cx, cy, 41, 36, 7, 0.22f);
    a.fill(rim, Rgb(0x3B3450));
    a.fill(
        artkit::Offset(rim, -4),
        RadialGradient(cx + 4, cy + 6, 40, {{0, Rgb(0x000000)}, {0.55f, Rgb(0x07050C)}, {1, Rgb(0x1E1A2C)}}));
    // The far wall of the pit is lit from the top left.
    a.fill(artkit::Intersect(artkit::Offset(rim, -4),
                             artkit::Subtract(Circle(cx, cy, 60), Circle(cx + 7, cy + 7, 36))),
           WithAlpha(Rgb(0x4A4262), 0.8f));
    a.stroke(rim, 2.5f, WithAlpha(Ink, 0.9f));
    // Pebbles about to fall in.
    for (int i = 0; i < 5; ++i) {
        const float ang = Hash(i, 3) * 6.28f;
        a.fill(Circle(cx + std::cos(ang) * 36, cy + std::sin(ang) * 31, 2.0f + Hash(i, 4) * 1.5f),
               Rgb(0x5A5270));
    }
    return a.resolve();
}

// Gum: a pink, glossy splat that sticks to shoes.
Canvas DrawGum()
{
    Art a(92, 82);
    const float cx = 46, cy = 42;
    const Shape splat = artkit::Union({Blob(cx, cy, 30, 25, 11, 0.5f), Circle(cx + 30, cy - 20, 5),
                                       Circle(cx - 32, cy + 18, 4), Circle(cx + 26, cy + 24, 3.5f),
                                       Circle(cx - 28, cy - 22, 3)});
    a.shadow(splat, 1, 2, 2, WithAlpha(Ink, 0.5f));
    const Color gum = Rgb(0xFF6FB1);
    a.fillOutlined(
        splat,
        RadialGradient(cx - 8, cy - 10, 40, {{0, Lighten(gum, 0.4f)}, {0.5f, gum}, {1, Darken(gum, 0.3f)}}),
        Darken(gum, 0.6f), 2.5f);
    // A half-blown bubble and strings of gum.
    const Shape bubble = Circle(cx + 6, cy + 2, 12);
    a.fillOutlined(bubble,
                   RadialGradient(cx + 2, cy - 3, 16, {{0, Lighten(gum, 0.55f)}, {1, Lighten(gum, 0.1f)}}),
                   WithAlpha(Darken(gum, 0.5f), 0.8f), 1.5f);
    a.fill(Ellipse(cx + 2, cy - 3, 4, 2.5f, -0.6f), WithAlpha(palette::White, 0.9f));
    a.fill(Ellipse(cx - 14, cy - 9, 5, 2.5f, -0.5f), WithAlpha(palette::White, 0.7f));
    a.stroke(
        artkit::Bezier({cx - 20, cy + 8}, {cx - 10, cy + 20}, {cx + 4, cy + 12}, {cx + 12, cy + 20}, 1.8f),
        1.2f, WithAlpha(Darken(gum, 0.45f), 0.8f));
    return a.resolve();
}

// A broken CD: sharp, shimmering shards.
Canvas DrawBrokenCd()
{
    Art a(92, 82);
    const float cx = 46, cy = 41, r = 31;
    const float cuts[4] = {0.3f, 1.9f, 3.3f, 4.9f};
    const float push[4] = {3.0f, 5.0f, 2.5f, 4.0f};
    for (int i = 0; i < 4; ++i) {
        const float a0 = cuts[i], a1 = cuts[(i + 1) % 4] + (i == 3 ? 2 * Pi : 0);
        const float mid = (a0 + a1) * 0.5f;
        const float ox = std::cos(mid) * push[i], oy = std::sin(mid) * push[i];
        // A jagged wedge from near the hub to the rim.
        std::vector<Point> pts;
        pts.push_back({cx + ox + std::cos(a0) * 9, cy + oy + std::sin(a0) * 9});
        pts.push_back(
            {cx + ox + std::cos(a0 + 0.15f) * r * 0.55f, cy + oy + std::sin(a0 + 0.15f) * r * 0.55f});
        for (int s = 0; s <= 12; ++s) {
            const float ang = a0 + (a1 - a0) * s / 12.0f;
            pts.push_back({cx + ox + std::cos(ang) * r, cy + oy + std::sin(ang) * r});
        }
        pts.push_back({cx + ox + std::cos(a1 - 0.12f) * r * 0.6f, cy + oy + std::sin(a1 - 0.12f) * r * 0.6f});
        pts.push_back({cx + ox + std::cos(a1) * 9, cy + oy + std::sin(a1) * 9});
        const Shape shard = artkit::Subtract(artkit::Polygon(pts), Circle(cx + ox, cy + oy, 6));
        a.shadow(shard, 1, 2, 1.5f, WithAlpha(Ink, 0.6f));
        a.fillOutlined(shard,
                       LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                      {{0, Rgb(0xF4F6FA)}, {0.5f, Rgb(0xAEB6C8)}, {1, Rgb(0xE8ECF4)}}),
                       Ink, 2.2f);
        // Rainbow sheen across the data side.
        Art sheen = a.layer();
        const Color hues[4] = {palette::Cyan, Rgb(0xB388FF), palette::Pink, Rgb(0xFFE082)};
        sheen.fill(artkit::Offset(shard, -1.5f),
                   LinearGradient(cx + std::cos(mid + 1) * r, cy + std::sin(mid + 1) * r,
                                  cx + std::cos(mid - 1) * r, cy + std::sin(mid - 1) * r,
                                  {{0, WithAlpha(hues[i], 0.0f)},
                                   {0.5f, WithAlpha(hues[i], 0.6f)},
                                   {1, WithAlpha(hues[(i + 1) % 4], 0.0f)}}));
        a.draw(sheen);
        a.stroke(artkit::Arc(cx + ox, cy + oy, r * 0.78f, a0 + 0.2f, a1 - 0.2f, 0.01f), 1.0f,
                 WithAlpha(palette::White, 0.6f));
    }
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// Pickups

// The life note: an eighth note with a heart for a head. The HUD mirrors every other one.
Canvas DrawLifeNote()
{
    Art a(80, 120);
    std::vector<Point> heart;
    const float hx = 30, hy = 84, s = 23;
    for (int i = 0; i < 64; ++i) {
        const float t = 2 * Pi * i / 64;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back({hx + x * s / 16.0f, hy - y * s / 16.0f});
    }
    const Shape head = artkit::Rotate(artkit::Polygon(heart), hx, hy, -0.2f);
    const Shape stem = Line(48, 76, 48, 12, 11);
    const Shape flag = artkit::Polyline(artkit::BezierPoints({48, 14}, {61, 24}, {69, 41}, {60, 63}, 20), 11);
    const Shape note = artkit::Union({head, stem, flag});
    a.shadow(note, 0, 2, 2, WithAlpha(Ink, 0.5f));
    a.fillOutlined(note, LinearGradient(0, 8, 0, 112, {{0, Rgb(0xFFFFFF)}, {1, Rgb(0xEDE7F6)}}), Ink, 5.0f);
    const Shape core = artkit::Offset(head, -4.5f);
    a.fill(core,
           RadialGradient(hx - 8, hy - 10, 34,
                          {{0, Rgb(0xFF8AB8)}, {0.6f, palette::Pink}, {1, Darken(palette::Pink, 0.3f)}}));
    a.fill(Ellipse(hx - 9, hy - 9, 6, 3.5f, -0.7f), WithAlpha(palette::White, 0.9f));
    return a.resolve();
}

// Over-ear headphones with sound waves: the cowboy's "in range" sign.
Canvas DrawEarphones()
{
    Art a(160, 160);
    const float cx = 80, cy = 84;
    const Shape band = artkit::Arc(cx, cy, 42, Pi * 1.05f, Pi * 1.95f, 12);
    a.fillOutlined(band, LinearGradient(0, 28, 0, 70, {{0, Rgb(0x7CE3F5)}, {1, Rgb(0x1593B0)}}), Ink, 5);
    for (int side = -1; side <= 1; side += 2) {
        const float x = cx + side * 40;
        const Shape cup = RoundRect(x, cy + 20, 30, 50, 13);
        a.fillOutlined(cup,
                       LinearGradient(0, cy - 5, 0, cy + 45,
                                      {{0, Lighten(palette::Cyan, 0.3f)}, {1, Darken(palette::Cyan, 0.35f)}}),
                       Ink, 5);
        a.fill(RoundRect(x - side * 7, cy + 20, 10, 38, 5), palette::Pink);
        for (int w = 0; w < 2; ++w) {
            a.stroke(artkit::Arc(x + side * 4, cy + 20, 22.0f + w * 9, side < 0 ? Pi * 0.8f : -Pi * 0.2f,
                                 side < 0 ? Pi * 1.2f : Pi * 0.2f, 0.01f),
                     5, WithAlpha(palette::White, 0.9f - w * 0.3f));
        }
    }
    return a.resolve();
}

// An electric guitar standing upright, glowing: it fills the shield charge.
Canvas DrawGuitar()
{
    Art a(52, 120);
    const Color red = palette::PinkRed;
    const Shape neck = RoundRect(26, 42, 9, 62, 2);
    a.fillOutlined(neck, LinearGradient(21, 0, 31, 0, {{0, Rgb(0x9A6234)}, {1, Rgb(0x6A3E1E)}}), Ink, 3);
    for (int f = 0; f < 6; ++f) {
        a.fill(Line(22, 20 + f * 9.0f, 30, 20 + f * 9.0f, 1.2f), Rgb(0xE0D6C8));
    }
    const Shape head = artkit::Polygon({{20, 16}, {22, 6}, {33, 4}, {32, 16}});
    a.fillOutlined(head, Rgb(0x2A2436), Ink, 3);
    for (int p = 0; p < 3; ++p) {
        a.fill(Circle(23.0f + p * 4.0f, 8.5f, 1.6f), Rgb(0xE0E6EE));
    }
    const Shape body = artkit::Union({Ellipse(26, 94, 17, 16), Ellipse(26, 76, 12.5f, 11),
                                      Ellipse(18, 69, 5.5f, 8, 0.4f), Ellipse(34, 71, 4.5f, 7, -0.4f)});
    a.glow(body, 1.5f, 2.0f, WithAlpha(Rgb(0xFFD54F), 0.95f));
    a.fillOutlined(
        body, RadialGradient(20, 77, 34, {{0, Lighten(red, 0.35f)}, {0.6f, red}, {1, Darken(red, 0.35f)}}),
        Ink, 3.5f);
    a.fill(Ellipse(30, 90, 8, 10, 0.3f), Rgb(0xF4F2F6));
    for (int p = 0; p < 2; ++p) {
        a.fillOutlined(RoundRect(26, 79 + p * 12.0f, 13, 4, 1.5f), Rgb(0x2A2436), Ink, 1);
    }
    a.fill(RoundRect(26, 102, 12, 3, 1), Rgb(0xC0C6D0));
    for (int s = 0; s < 3; ++s) {
        a.fill(Line(24.0f + s * 2, 14, 24.0f + s * 2, 102, 0.6f), WithAlpha(Rgb(0xF0F0F0), 0.9f));
    }
    a.fill(Ellipse(18, 85, 3, 6, 0.4f), WithAlpha(palette::White, 0.5f));
    // Sparkles say "pick me up".
    a.fill(artkit::Star(9, 52, 6, 1.6f, 4), Rgb(0xFFF3C4));
    a.fill(artkit::Star(43, 40, 4.5f, 1.3f, 4), Rgb(0xFFF3C4));
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// Environment

// The room floor: a dark dance floor whose tiles match the 35 x 27 room grid, a few lit.
// Each tile is one flat colour (darker towards the walls) so the large image stays small.
Canvas DrawFloor()
{
    const int w = 1600, h = 1100;
    Art a(w, h, 1);
    a.fill(artkit::RoundRectXYWH(0, 0, w, h, 0), Rgb(0x0E0B16));
    const int cols = 35, rows = 27;
    const float cw = static_cast<float>(w) / cols, ch = static_cast<float>(h) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const float x = c * cw, y = r * ch;
            const float lit = Hash(c, r, 5);
            Color base = (c + r) % 2 == 0 ? Rgb(0x2B2440) : Rgb(0x251F38);
            if (lit > 0.975f) {
                base = Mix(base, palette::Pink, 0.16f);
            } else if (lit > 0.95f) {
                base = Mix(base, palette::Cyan, 0.13f);
            }
            const float dx = (c + 0.5f) / cols - 0.5f, dy = (r + 0.5f) / rows - 0.5f;
            base = Darken(base, std::min(0.45f, (dx * dx + dy * dy) * 1.1f));
            a.fill(artkit::RoundRectXYWH(x + 2, y + 2, cw - 4, ch - 4, 5), base);
            a.fill(artkit::RoundRectXYWH(x + 6, y + 4, cw - 12, 3, 1.5f), Lighten(base, 0.12f));
        }
    }
    return a.resolve();
}

// The red flash over the whole screen when Alex is hit: clear in the middle.
Canvas DrawHitFeedback()
{
    const int w = 525, h = 405;
    Art a(w, h, 1);
    const Color red = Rgb(0xFF1744);
    a.fill(artkit::RoundRectXYWH(0, 0, w, h, 0), RadialGradient(w * 0.5f, h * 0.5f, w * 0.5f,
                                                                {{0, WithAlpha(red, 0.0f)},
                                                                 {0.55f, WithAlpha(red, 0.06f)},
                                                                 {0.85f, WithAlpha(red, 0.4f)},
                                                                 {1, WithAlpha(red, 0.7f)}}));
    return a.resolve();
}

// Stairs down to the next room, framed in cyan neon: steps narrow and darken as they fall
// away, and the next room's light glows at the bottom.
Canvas DrawStairs()
{
    Art a(200, 200);
    const float c = 100;
    const Shape frame = RoundRect(c, c, 164, 164, 26);
    a.glow(frame, 3, 5, WithAlpha(palette::Cyan, 0.8f));
    a.fill(frame, Rgb(0x0B0914));
    const Shape inner = RoundRect(c, c, 148, 148, 18);
    Art well = a.layer();
    well.fill(inner, Rgb(0x07060C));
    const float top = 26, bottom = 174, left = 26, right = 174;
    const int count = 7;
    const float squeeze = 5.5f;  // how far each step's ends move in
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / count;
        const float y0 = top + (bottom - top) * t, y1 = top + (bottom - top) * (i + 1) / count;
        const float in0 = i * squeeze, in1 = (i + 1) * squeeze;
        const Color tread = Mix(Rgb(0x9A92C4), Rgb(0x221C36), t);
        const float riser = (y1 - y0) * 0.35f;
        well.fill(
            artkit::Polygon(
                {{left + in0, y0}, {right - in0, y0}, {right - in1, y1 - riser}, {left + in1, y1 - riser}}),
            LinearGradient(0, y0, 0, y1, {{0, Lighten(tread, 0.2f)}, {1, tread}}));
        well.fill(
            artkit::Polygon(
                {{left + in1, y1 - riser}, {right - in1, y1 - riser}, {right - in1, y1}, {left + in1, y1}}),
            Darken(tread, 0.55f));
        // Side walls of the stairwell.
        well.fill(artkit::Polygon({{left, y0}, {left + in0, y0}, {left + in1, y1}, {left, y1}}),
                  Darken(tread, 0.35f));
        well.fill(artkit::Polygon({{right - in0, y0}, {right, y0}, {right, y1}, {right - in1, y1}}),
                  Darken(tread, 0.6f));
    }
    well.fill(RoundRect(c, bottom - 4, 70, 26, 12), WithAlpha(palette::Cyan, 0.55f), Blend::Add);
    Art clip = a.layer();
    clip.fill(inner, palette::White);
    clip.draw(well, 1.0f, Blend::Atop);
    a.draw(clip);
    a.stroke(frame, 7, palette::Cyan);
    a.stroke(frame, 2.5f, Rgb(0xD8FAFF));
    // A down arrow on the top step says where the stairs lead.
    a.fillOutlined(artkit::Polygon({{c - 22, 36}, {c + 22, 36}, {c, 60}}), palette::Pink, Ink, 3);
    return a.resolve();
}

}  // namespace

void AddItems(Jobs& jobs)
{
    AddPng(jobs, "AlexFrames/Shield.png", [] { return DrawShield(false); });
    AddPng(jobs, "AlexFrames/ShieldShockwave.png", [] { return DrawShield(true); });
    AddPng(jobs, "Bullets/QuarterNoteWhite.png", [] { return DrawQuarterNote(); });
    AddPng(jobs, "Bullets/QuarterRestWhite.png", [] { return DrawQuarterRest(); });
    AddPng(jobs, "Bullets/NoteSentBackWhite.png", [] { return DrawNoteSentBack(); });
    AddPng(jobs, "Obstacles/walls.png", [] { return DrawWall(); });
    AddPng(jobs, "Obstacles/hole.png", [] { return DrawHole(); });
    AddPng(jobs, "Obstacles/gum.png", [] { return DrawGum(); });
    AddPng(jobs, "Obstacles/CDbroken.png", [] { return DrawBrokenCd(); });
    AddPng(jobs, "Pickups/FaLivesWhite.png", [] { return DrawLifeNote(); });
    AddPng(jobs, "Pickups/earphones.png", [] { return DrawEarphones(); });
    AddPng(jobs, "Pickups/guitar.png", [] { return DrawGuitar(); });
    AddPng(jobs, "Environment/Floor2.png", [] { return DrawFloor(); });
    AddPng(jobs, "Environment/HitFeedback.png", [] { return DrawHitFeedback(); });
    AddPng(jobs, "Environment/stairs.png", [] { return DrawStairs(); });
}

}  // namespace spritegen
