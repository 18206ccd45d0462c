// Alex and the four enemies, seen from above and facing right (the game turns them), with
// their animation files.
#include "Art.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

namespace {

// Light falls from the top left: a part is lighter on its upper side.
Paint Shaded(Color base, float top, float bottom, float light = 0.25f, float dark = 0.3f)
{
    return LinearGradient(0, top, 0, bottom,
                          {{0.0f, Lighten(base, light)}, {0.55f, base}, {1.0f, Darken(base, dark)}});
}

Paint Domed(Color base, float cx, float cy, float r)
{
    return RadialGradient(cx - r * 0.35f, cy - r * 0.4f, r * 1.5f,
                          {{0.0f, Lighten(base, 0.35f)}, {0.45f, base}, {1.0f, Darken(base, 0.35f)}});
}

// What sets one character apart from the others.
struct Look {
    Color skin;
    Color shirt;
    Color sleeve;
    Color shoe;
    Color hair;
};

// One animation frame's pose: step -1..1 moves the left foot forward (right foot back),
// lift scales the upper body (a bounce towards the camera), sway turns the shoulders.
struct Pose {
    float step = 0;
    float lift = 1;
    float sway = 0;
};

// Geometry shared by every character, in final pixels: the body centre and unit.
struct Frame {
    float cx, cy, r;
    float X(float f) const { return cx + f * r; }
    float Y(float s) const { return cy + s * r; }
};

const float InkW = 3.2f;

void DrawShadow(Art& a, const Frame& f, float length, float breadth)
{
    a.shadow(Ellipse(f.X(0.05f), f.Y(0.0f), length * f.r, breadth * f.r), 1.5f, 2.0f, 2.0f,
             WithAlpha(Ink, 0.45f));
}

void DrawFeet(Art& a, const Frame& f, const Look& look, const Pose& p)
{
    for (int side = -1; side <= 1; side += 2) {
        const float forward = (side < 0 ? p.step : -p.step) * 0.32f;
        const Shape foot = Ellipse(f.X(0.18f + forward), f.Y(side * 0.38f), 0.26f * f.r, 0.15f * f.r);
        a.fillOutlined(foot, Shaded(look.shoe, foot.minY, foot.maxY), Ink, InkW);
    }
}

// Torso and shoulders, with a soft crease down the back.
void DrawTorso(Art& a, const Frame& f, const Look& look, const Pose& p)
{
    const float sway = p.sway * 0.12f;
    const Shape torso = Ellipse(f.X(-0.08f), f.Y(0.0f), 0.42f * f.r * p.lift, 0.8f * f.r * p.lift, sway);
    a.fillOutlined(torso, Shaded(look.shirt, torso.minY, torso.maxY), Ink, InkW);
    // A soft crease down the back gives the torso some volume.
    a.fill(Ellipse(f.X(-0.22f), f.Y(0.0f), 0.14f * f.r, 0.6f * f.r, sway),
           WithAlpha(Darken(look.shirt, 0.4f), 0.35f));
}

struct Hands {
    Point left, right;
};

void DrawArms(Art& a, const Frame& f, const Look& look, const Pose& p, const Hands& hands)
{
    const float sway = p.sway * 0.1f;
    const Point shoulders[2] = {{f.X(-0.04f + sway), f.Y(-0.6f * p.lift)},
                                {f.X(-0.04f - sway), f.Y(0.6f * p.lift)}};
    const Point targets[2] = {hands.left, hands.right};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // The elbow bends outwards, between the shoulder and the hand.
        const Point elbow{(shoulders[i].x + targets[i].x) * 0.5f,
                          (shoulders[i].y + targets[i].y) * 0.5f + side * 0.12f * f.r};
        const Shape arm = artkit::Polyline({shoulders[i], elbow, targets[i]}, 0.25f * f.r);
        a.fillOutlined(arm, Shaded(look.sleeve, arm.minY, arm.maxY), Ink, InkW);
    }
}

void DrawHand(Art& a, const Frame& f, const Look& look, Point at)
{
    const Shape hand = Circle(at.x, at.y, 0.15f * f.r);
    a.fillOutlined(hand, Domed(look.skin, at.x, at.y, 0.15f * f.r), Ink, InkW * 0.8f);
}

// The head seen from above: hair on the crown and the back, the face's forehead and nose
// showing at the front, so the facing reads at a glance.
void DrawHead(Art& a, const Look& look, float hx, float hy, float hr, bool showHair = true)
{
    const Shape head = Circle(hx, hy, hr);
    a.fillOutlined(head, Domed(look.skin, hx, hy, hr), Ink, InkW);
    if (showHair) {
        const Shape hair = artkit::Intersect(head, Circle(hx - hr * 0.42f, hy, hr * 1.02f));
        a.fill(hair, Domed(look.hair, hx - hr * 0.3f, hy, hr));
    }
    // Nose and brows at the front edge.
    a.fill(Ellipse(hx + hr * 0.93f, hy, hr * 0.16f, hr * 0.13f), Darken(look.skin, 0.18f));
    for (int side = -1; side <= 1; side += 2) {
        a.fill(
            Line(hx + hr * 0.58f, hy + side * hr * 0.22f, hx + hr * 0.7f, hy + side * hr * 0.48f, hr * 0.13f),
            WithAlpha(Ink, 0.75f));
    }
}

// An animation file: the frame count, then each frame's image path (written the way the
// game writes its paths) and its duration in seconds, one per line.
std::vector<uint8_t> AnimFile(const std::string& folder, const std::string& stem, int count,
                              const std::vector<float>& durations)
{
    std::string text = std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.3g",
                      durations[static_cast<size_t>(i) % durations.size()]);
        text += ".\\data\\" + folder + "\\" + stem + std::to_string(i + 1) + ".png\n" + duration + "\n";
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The four poses every walk cycle goes through.
const Pose Cycle[4] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.97f, 1.0f}, {0.0f, 1.02f, 0.0f}, {-1.0f, 0.97f, -1.0f}};

// ---------------------------------------------------------------------------------------
// Alex: hoodie, pink hair, big cyan headphones; hands forward, holding the shield.

Canvas DrawAlex(const Pose& p)
{
    Art a(92, 82);
    const Frame f{43.0f, 41.0f, 38.0f};
    const Look look{Rgb(0xE0A070), Rgb(0x4557C4), Rgb(0x3A4AB0), Rgb(0x1B1B2F), Rgb(0xFF4F93)};
    DrawShadow(a, f, 0.62f, 0.8f);
    DrawFeet(a, f, look, p);
    DrawTorso(a, f, look, p);
    // The hood lies folded on the back, with a pink rim.
    const Shape hood = Ellipse(f.X(-0.36f), f.Y(0.0f), 0.2f * f.r, 0.46f * f.r * p.lift);
    a.fillOutlined(hood, Shaded(Darken(look.shirt, 0.2f), hood.minY, hood.maxY), Ink, InkW * 0.8f);
    a.stroke(Ellipse(f.X(-0.36f), f.Y(0.0f), 0.2f * f.r, 0.46f * f.r * p.lift), 0.08f * f.r,
             artkit::palette::Pink);
    const Hands hands{{f.X(0.62f + 0.04f * p.sway), f.Y(-0.36f)}, {f.X(0.62f - 0.04f * p.sway), f.Y(0.36f)}};
    DrawArms(a, f, look, p, hands);
    DrawHand(a, f, look, hands.left);
    DrawHand(a, f, look, hands.right);
    const float hx = f.X(0.06f), hy = f.Y(0.0f), hr = 0.42f * f.r * p.lift;
    DrawHead(a, look, hx, hy, hr);
    // Spiky fringe sweeping back over the crown.
    for (int i = -2; i <= 2; ++i) {
        const float s = i * 0.2f;
        a.fill(artkit::Polygon({{hx - hr * 0.55f, hy + (s - 0.12f) * hr},
                                {hx + hr * 0.32f, hy + s * hr * 1.1f},
                                {hx - hr * 0.55f, hy + (s + 0.12f) * hr}}),
               Lighten(look.hair, 0.18f));
    }
    // Headphones: band over the crown from ear to ear, chunky cups on the ears.
    const Color phones = artkit::palette::Cyan;
    const Shape band = Line(hx - hr * 0.12f, hy - hr * 0.95f, hx - hr * 0.12f, hy + hr * 0.95f, 0.17f * f.r);
    a.fillOutlined(band, Shaded(phones, band.minY, band.maxY), Ink, InkW * 0.9f);
    for (int side = -1; side <= 1; side += 2) {
        const Shape cup =
            RoundRect(hx - hr * 0.12f, hy + side * hr * 1.02f, 0.42f * f.r, 0.24f * f.r, 0.09f * f.r);
        a.fillOutlined(cup, Shaded(Darken(phones, 0.15f), cup.minY, cup.maxY), Ink, InkW);
        a.fill(RoundRect(hx - hr * 0.12f, hy + side * hr * 1.02f - 0.03f * f.r, 0.24f * f.r, 0.07f * f.r,
                         0.03f * f.r),
               artkit::palette::Pink);
    }
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// The plain enemy: a street trumpeter in a beanie, horn pointed at Alex.

Canvas DrawTrumpeter(const Pose& p, int frame)
{
    Art a(92, 92);
    const Frame f{38.5f, 46.0f, 40.0f};
    const Look look{Rgb(0x8D5A3B), Rgb(0xD9542B), Rgb(0xB8441F), Rgb(0x262433), Rgb(0x26A69A)};
    DrawShadow(a, f, 0.7f, 0.85f);
    DrawFeet(a, f, look, p);
    DrawTorso(a, f, look, p);
    // The trumpet: tube and valves between the hands, bell flaring towards the front.
    const Color brass = Rgb(0xF7C948);
    const float lift = (frame % 2) ? 0.04f : 0.0f;
    const float ty = f.Y(0.05f + lift);
    const Shape tube = RoundRect(f.X(0.78f), ty, 0.72f * f.r, 0.2f * f.r, 0.1f * f.r);
    a.fillOutlined(tube, Shaded(brass, tube.minY, tube.maxY, 0.4f), Ink, InkW);
    const Shape bell = artkit::Polygon({{f.X(0.95f), ty - 0.12f * f.r},
                                        {f.X(1.22f), ty - 0.34f * f.r},
                                        {f.X(1.22f), ty + 0.34f * f.r},
                                        {f.X(0.95f), ty + 0.12f * f.r}});
    a.fillOutlined(bell, Shaded(brass, bell.minY, bell.maxY, 0.4f), Ink, InkW);
    a.fill(Ellipse(f.X(1.2f), ty, 0.07f * f.r, 0.26f * f.r), Darken(brass, 0.45f));
    for (int v = 0; v < 3; ++v) {
        a.fillOutlined(Circle(f.X(0.6f + v * 0.13f), ty - 0.02f * f.r, 0.06f * f.r), Lighten(brass, 0.5f),
                       Ink, 1.6f);
    }
    const Hands hands{{f.X(0.55f), ty - 0.16f * f.r}, {f.X(0.85f), ty + 0.16f * f.r}};
    DrawArms(a, f, look, p, hands);
    DrawHand(a, f, look, hands.left);
    DrawHand(a, f, look, hands.right);
    const float hx = f.X(0.02f), hy = f.Y(0.0f), hr = 0.4f * f.r * p.lift;
    DrawHead(a, look, hx, hy, hr, false);
    // Beanie with a ribbed fold and a bobble that shakes with the step.
    const Shape beanie =
        artkit::Intersect(Circle(hx, hy, hr * 1.02f), Circle(hx - hr * 0.38f, hy, hr * 1.08f));
    a.fillOutlined(beanie, Domed(look.hair, hx - hr * 0.3f, hy, hr), Ink, InkW * 0.8f);
    a.stroke(artkit::Arc(hx - hr * 0.38f, hy, hr * 0.98f, -0.95f, 0.95f, 0.01f), 0.1f * f.r,
             Lighten(look.hair, 0.3f));
    const Shape bobble = Circle(hx - hr * 0.45f, hy + p.sway * hr * 0.25f, 0.17f * f.r);
    a.fillOutlined(bobble,
                   Domed(Rgb(0xFF6FA5), bobble.minX + 0.17f * f.r, bobble.minY + 0.17f * f.r, 0.17f * f.r),
                   Ink, InkW * 0.8f);
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// The hip-hop enemy: gold cap with the peak forward, chain, and a boombox held out front.

Canvas DrawHipHop(const Pose& p, int frame)
{
    Art a(114, 91);
    const Frame f{44.0f, 45.5f, 38.0f};
    const Look look{Rgb(0x6B4226), Rgb(0x9255F5), Rgb(0x7E45E0), Rgb(0xF4F4F8), Rgb(0x1A1A1A)};
    DrawShadow(a, f, 0.9f, 0.95f);
    DrawFeet(a, f, look, p);
    DrawTorso(a, f, look, p);
    // Gold chain across the chest.
    a.stroke(artkit::Arc(f.X(-0.3f), f.Y(0.0f), 0.62f * f.r, -0.75f, 0.75f, 0.01f), 0.11f * f.r,
             Rgb(0xFFD54F));
    // The boombox: its top face with handle, and two speakers that pump on the beat.
    const float bx = f.X(1.05f), by = f.Y(0.0f);
    const Shape box = RoundRect(bx, by, 0.62f * f.r, 1.5f * f.r, 0.12f * f.r);
    a.fillOutlined(
        box, LinearGradient(bx - 0.3f * f.r, 0, bx + 0.3f * f.r, 0, {{0, Rgb(0x4A5060)}, {1, Rgb(0x262A35)}}),
        Ink, InkW);
    a.stroke(RoundRect(bx - 0.36f * f.r, by, 0.22f * f.r, 0.9f * f.r, 0.1f * f.r), 0.08f * f.r,
             Rgb(0xB8C0CC));
    const float pump = (frame % 2 == 0) ? 1.0f : 0.86f;
    for (int side = -1; side <= 1; side += 2) {
        const float sy = by + side * 0.42f * f.r;
        a.fill(Circle(bx + 0.04f * f.r, sy, 0.27f * f.r), Ink);
        a.fill(Circle(bx + 0.04f * f.r, sy, 0.23f * f.r * pump),
               RadialGradient(bx + 0.04f * f.r, sy, 0.23f * f.r,
                              {{0, Rgb(0xFF8AB8)},
                               {0.5f, artkit::palette::Pink},
                               {1, Darken(artkit::palette::Pink, 0.5f)}}));
        a.fill(Circle(bx + 0.04f * f.r, sy, 0.08f * f.r), Ink);
    }
    a.fill(RoundRect(bx + 0.04f * f.r, by, 0.16f * f.r, 0.22f * f.r, 0.04f * f.r), artkit::palette::Cyan);
    const Hands hands{{bx - 0.22f * f.r, by - 0.66f * f.r}, {bx - 0.22f * f.r, by + 0.66f * f.r}};
    DrawArms(a, f, look, p, hands);
    DrawHand(a, f, look, hands.left);
    DrawHand(a, f, look, hands.right);
    const float hx = f.X(0.05f), hy = f.Y(0.0f), hr = 0.4f * f.r * p.lift;
    DrawHead(a, look, hx, hy, hr, false);
    // Cap: crown over the head, stiff peak reaching forward.
    const Color gold = Rgb(0xFFC400);
    const Shape peak = Ellipse(hx + hr * 0.95f, hy, hr * 0.62f, hr * 0.78f);
    a.fillOutlined(peak, Shaded(Darken(gold, 0.1f), peak.minY, peak.maxY), Ink, InkW);
    const Shape crown = Circle(hx - hr * 0.05f, hy, hr * 0.98f);
    a.fillOutlined(crown, Domed(gold, hx - hr * 0.05f, hy, hr), Ink, InkW);
    for (int i = -1; i <= 1; ++i) {
        a.fill(Line(hx - hr * 0.05f, hy, hx - hr * 0.05f + std::cos(i * 1.05f) * hr * 0.9f,
                    hy + std::sin(i * 1.05f) * hr * 0.9f, 1.4f),
               WithAlpha(Darken(gold, 0.5f), 0.7f));
    }
    a.fillOutlined(Circle(hx - hr * 0.05f, hy, hr * 0.14f), Darken(gold, 0.25f), Ink, 1.4f);
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// The punk: studded leather, a tall green mohawk, an electric guitar slung forward.

Canvas DrawPunk(const Pose& p, int frame)
{
    Art a(114, 91);
    const Frame f{44.0f, 45.5f, 38.0f};
    const Look look{Rgb(0xF0C8A8), Rgb(0x5E677D), Rgb(0x4F576B), Rgb(0x7A1020), Rgb(0x8CFF2E)};
    DrawShadow(a, f, 0.9f, 0.95f);
    DrawFeet(a, f, look, p);
    // The guitar: body at the right hip, neck pointing forward past the head.
    const float strum = (frame % 2) ? 0.05f : -0.05f;
    const float gy = f.Y(0.3f);
    const Shape neck = Line(f.X(0.35f), gy - 0.05f * f.r, f.X(1.5f), gy - 0.32f * f.r, 0.2f * f.r);
    a.fillOutlined(neck, Rgb(0x7A4A26), Ink, InkW);
    const Shape headstock =
        RoundRect(f.X(1.5f), gy - 0.33f * f.r, 0.26f * f.r, 0.22f * f.r, 0.06f * f.r, -0.24f);
    a.fillOutlined(headstock, Rgb(0x1E1E24), Ink, InkW * 0.8f);
    DrawTorso(a, f, look, p);
    // Studs along the shoulders.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            a.fillOutlined(Circle(f.X(-0.25f + i * 0.14f), f.Y(side * (0.62f - i * 0.04f)), 0.055f * f.r),
                           Rgb(0xD8DEE8), Ink, 1.2f);
        }
    }
    const Color red = artkit::palette::PinkRed;
    const Shape body = artkit::Union(Ellipse(f.X(0.42f), gy + 0.06f * f.r, 0.34f * f.r, 0.42f * f.r, -0.3f),
                                     Ellipse(f.X(0.66f), gy - 0.02f * f.r, 0.22f * f.r, 0.3f * f.r, -0.3f));
    a.fillOutlined(body, Domed(red, f.X(0.5f), gy, 0.45f * f.r), Ink, InkW);
    a.fill(Ellipse(f.X(0.44f), gy + 0.12f * f.r, 0.16f * f.r, 0.22f * f.r, -0.3f), Rgb(0xF4F4F4));
    a.fill(Line(f.X(0.3f), gy + 0.1f * f.r, f.X(1.45f), gy - 0.31f * f.r, 1.0f),
           WithAlpha(Rgb(0xE8E8E8), 0.8f));
    const Hands hands{{f.X(1.05f), gy - 0.22f * f.r}, {f.X(0.45f + strum), gy + 0.12f * f.r}};
    DrawArms(a, f, look, p, hands);
    DrawHand(a, f, look, hands.left);
    DrawHand(a, f, look, hands.right);
    const float hx = f.X(0.05f), hy = f.Y(-0.02f), hr = 0.38f * f.r * p.lift;
    DrawHead(a, look, hx, hy, hr, false);
    // Shaved sides, and the mohawk: a row of spikes from the brow to the nape.
    a.fill(artkit::Intersect(Circle(hx, hy, hr), Circle(hx - hr * 0.5f, hy, hr * 1.05f)),
           WithAlpha(Rgb(0x6B5A50), 0.35f));
    // The mohawk: spikes fanning backwards from the brow past the nape, casting a shadow.
    const float lean = p.sway * 0.06f;
    std::vector<Shape> spikes;
    const int count = 5;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / (count - 1);
        const float baseX = hx + hr * (0.75f - 1.35f * t);
        const float tipX = baseX - hr * (0.85f + 0.3f * t);
        const float tipY = hy + lean * hr + (i % 2 == 0 ? -1.0f : 1.0f) * hr * (0.1f + 0.25f * t);
        spikes.push_back(artkit::Polygon({{baseX + hr * 0.1f, hy - hr * 0.32f},
                                          {tipX, tipY},
                                          {baseX + hr * 0.1f, hy + hr * 0.32f},
                                          {baseX + hr * 0.4f, hy}}));
    }
    const Shape mohawk = artkit::Union(spikes);
    a.shadow(mohawk, 1.0f, 4.0f, 1.5f, WithAlpha(Ink, 0.6f));
    a.fillOutlined(mohawk,
                   LinearGradient(hx + hr, 0, hx - hr * 1.2f, 0,
                                  {{0, Lighten(look.hair, 0.35f)}, {0.5f, look.hair}, {1, Rgb(0xE91E63)}}),
                   Ink, InkW * 0.8f);
    a.fill(Line(hx + hr * 0.7f, hy + lean * hr * 0.3f, hx - hr * 0.8f, hy + lean * hr, 0.07f * f.r),
           WithAlpha(Lighten(look.hair, 0.6f), 0.8f));
    return a.resolve();
}

// ---------------------------------------------------------------------------------------
// The cowboy: a wide-brimmed hat with a sheriff's star, bandana and harmonica.

Canvas DrawCowboy(const Pose& p, int frame)
{
    Art a(92, 92);
    const Frame f{44.0f, 46.0f, 39.0f};
    const Look look{Rgb(0xC98C5A), Rgb(0x3A6EA5), Rgb(0x33608F), Rgb(0x5B3A1E), Rgb(0x000000)};
    DrawShadow(a, f, 0.75f, 0.85f);
    Pose still = p;
    still.step *= 0.4f;  // it barely moves: it rocks on its heels
    DrawFeet(a, f, look, still);
    DrawTorso(a, f, look, still);
    // Leather vest over the denim shirt.
    for (int side = -1; side <= 1; side += 2) {
        a.fill(Ellipse(f.X(-0.1f), f.Y(side * 0.5f), 0.34f * f.r, 0.28f * f.r),
               WithAlpha(Rgb(0x7A4E2A), 0.9f));
    }
    const Hands hands{{f.X(0.62f), f.Y(-0.14f)}, {f.X(0.62f), f.Y(0.14f)}};
    DrawArms(a, f, look, still, hands);
    const Shape harp = RoundRect(f.X(0.72f), f.Y(0.0f), 0.16f * f.r, 0.5f * f.r, 0.04f * f.r);
    a.fillOutlined(harp, Shaded(Rgb(0xC8D0DA), harp.minY, harp.maxY, 0.5f), Ink, InkW * 0.8f);
    DrawHand(a, f, look, hands.left);
    DrawHand(a, f, look, hands.right);
    // Red bandana knot at the front of the neck.
    a.fillOutlined(
        artkit::Polygon({{f.X(0.34f), f.Y(-0.2f)}, {f.X(0.5f), f.Y(0.0f)}, {f.X(0.34f), f.Y(0.2f)}}),
        Rgb(0xC62828), Ink, 2.0f);
    // Hat: broad brim curled up at the sides, creased crown, band and star. It tips with the rocking.
    const float tilt = (frame % 2 == 1 ? 0.05f : 0.0f) * (frame == 1 ? 1.0f : -1.0f);
    const float hx = f.X(0.05f), hy = f.Y(0.0f);
    const Color tan = Rgb(0xC48A4A);
    const Shape brim = Ellipse(hx, hy, 0.66f * f.r * p.lift, 0.72f * f.r * p.lift, tilt);
    a.shadow(brim, 1.0f, 2.5f, 2.0f, WithAlpha(Ink, 0.45f));
    a.fillOutlined(brim, Domed(tan, hx, hy, 0.7f * f.r), Ink, InkW);
    // The curled-up sides catch the light; a stitched rim runs round the edge.
    for (int side = -1; side <= 1; side += 2) {
        a.fill(Ellipse(hx - 0.02f * f.r, hy + side * 0.56f * f.r, 0.44f * f.r, 0.1f * f.r, tilt),
               WithAlpha(Lighten(tan, 0.5f), 0.7f));
    }
    a.stroke(Ellipse(hx, hy, 0.58f * f.r * p.lift, 0.64f * f.r * p.lift, tilt), 1.2f,
             WithAlpha(Darken(tan, 0.45f), 0.8f));
    // Crown: a pinched oval with its crease, sitting in a dark band.
    const float crx = hx - 0.04f * f.r;
    const Shape band = Ellipse(crx, hy, 0.4f * f.r, 0.36f * f.r, tilt);
    a.fillOutlined(band, Rgb(0x6D4C2F), Ink, InkW * 0.5f);
    const Shape crown = artkit::Subtract(Ellipse(crx - 0.02f * f.r, hy, 0.34f * f.r, 0.3f * f.r, tilt),
                                         Circle(crx + 0.4f * f.r, hy, 0.1f * f.r));
    a.fill(crown, Shaded(Lighten(tan, 0.08f), crown.minY, crown.maxY, 0.35f));
    a.fill(Line(crx - 0.26f * f.r, hy, crx + 0.16f * f.r, hy, 0.08f * f.r),
           WithAlpha(Darken(tan, 0.5f), 0.85f));
    for (int side = -1; side <= 1; side += 2) {
        a.fill(Ellipse(crx + 0.18f * f.r, hy + side * 0.15f * f.r, 0.08f * f.r, 0.04f * f.r),
               WithAlpha(Darken(tan, 0.45f), 0.8f));
    }
    const Shape star = artkit::Star(crx + 0.4f * f.r, hy, 0.16f * f.r, 0.07f * f.r, 5);
    a.fillOutlined(artkit::Rotate(star, crx + 0.4f * f.r, hy, Pi / 2), Rgb(0xFFD54F), Ink, 1.6f);
    return a.resolve();
}

}  // namespace

void AddCharacters(Jobs& jobs)
{
    for (int i = 0; i < 4; ++i) {
        AddPng(jobs, "AlexFrames/AlexFrame" + std::to_string(i + 1) + ".png",
               [i] { return DrawAlex(Cycle[i]); });
    }
    for (int i = 0; i < 4; ++i) {
        AddPng(jobs, "EnemyFrames/EnemyFrame" + std::to_string(i + 1) + ".png",
               [i] { return DrawTrumpeter(Cycle[i], i); });
    }
    for (int i = 0; i < 4; ++i) {
        AddPng(jobs, "HipHopFrames/HipHopEnemy" + std::to_string(i + 1) + ".png",
               [i] { return DrawHipHop(Cycle[i], i); });
    }
    for (int i = 0; i < 4; ++i) {
        AddPng(jobs, "PunkFrames/PunkFrame" + std::to_string(i + 1) + ".png",
               [i] { return DrawPunk(Cycle[i], i); });
    }
    for (int i = 0; i < 4; ++i) {
        AddPng(jobs, "CowboyFrames/CowboyFrame" + std::to_string(i + 1) + ".png",
               [i] { return DrawCowboy(Cycle[i], i); });
    }
    // Durations are file seconds; the game plays its animations at a fifth of that speed.
    AddFile(jobs, "Animation Data/alex_anim", [] { return AnimFile("AlexFrames", "AlexFrame", 4, {0.05f}); });
    AddFile(jobs, "Animation Data/enemy_anim",
            [] { return AnimFile("EnemyFrames", "EnemyFrame", 4, {0.05f}); });
    AddFile(jobs, "Animation Data/hiphop_anim",
            [] { return AnimFile("HipHopFrames", "HipHopEnemy", 4, {0.04f}); });
    AddFile(jobs, "Animation Data/punk_anim", [] { return AnimFile("PunkFrames", "PunkFrame", 4, {0.03f}); });
    AddFile(jobs, "Animation Data/cowboy_anim", [] {
        return AnimFile("CowboyFrames", "CowboyFrame", 4, {0.1f, 0.06f});
    });
}

}  // namespace spritegen
