// The full-screen pictures: the game logo, the notice page, the lose and win screens and the
// backgrounds of the pause menu, the options and the confirmations. All are drawn at twice
// the world size: 1600 x 1200 pixels for 800 x 600 world units.
#include <cmath>

#include "Pagegen.h"
#include "screens/ControlsLayout.h"

namespace pagegen {

using namespace artkit;

namespace {

// A small deterministic generator for scattered decorations.
struct Scatter {
    uint32_t state;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The bound 3.99 in ScatterNotes truncates to an index from 0 to 3. Adding a glyph here needs that
// bound raised too, or the new one is not picked.
const char* const NoteGlyphs[] = {"\u266a", "\u266b", "\u2669", "\u266c"};

// Notes drifting over the page, kept out of the rectangle (kx0, ky0)-(kx1, ky1) where the
// page's text stands and out of the corners where the screens put their buttons.
void ScatterNotes(Canvas& canvas, uint32_t seed, int count, float kx0, float ky0, float kx1, float ky1,
                  float alpha)
{
    Scatter rnd{seed};
    const Color tones[] = {colors::Pink, colors::Cyan, colors::Lavender};
    std::vector<Point> placed;
    for (int tries = 0; static_cast<int>(placed.size()) < count && tries < count * 40; ++tries) {
        const float x = rnd.Range(60, canvas.width - 60.0f);
        const float y = rnd.Range(60, canvas.height - 60.0f);
        const float size = rnd.Range(50, 110);
        const int glyph = static_cast<int>(rnd.Range(0, 3.99f));
        const int tone = static_cast<int>(rnd.Range(0, 2.99f));
        const float turn = rnd.Range(-0.35f, 0.35f);
        if (x > kx0 && x < kx1 && y > ky0 && y < ky1) {
            continue;
        }
        if (x > canvas.width - 240.0f && (y < 240.0f || y > canvas.height - 240.0f)) {
            continue;
        }
        if (x < 240.0f && y > canvas.height - 240.0f) {
            continue;
        }
        // The page-turn hint along the bottom stays readable.
        if (y > canvas.height - 150.0f && x > 350.0f && x < canvas.width - 350.0f) {
            continue;
        }
        bool crowded = false;
        for (const Point& p : placed) {
            crowded = crowded || std::hypot(p.x - x, p.y - y) < 150.0f;
        }
        if (crowded) {
            continue;
        }
        NoteGlyph(canvas, NoteGlyphs[glyph], size, x, y, WithAlpha(tones[tone], alpha), turn);
        placed.push_back({x, y});
    }
}

void DimLayer(Canvas& canvas, float alpha)
{
    Fill(canvas, RoundRectXYWH(0, 0, static_cast<float>(canvas.width), static_cast<float>(canvas.height), 0),
         WithAlpha(colors::Night, alpha));
}

// Five faint staff lines across a panel, kept inside its edge.
void PanelStaff(Canvas& canvas, const Shape& panel, float y, float alpha)
{
    const Shape inside = Offset(panel, -3.0f);
    for (const Shape& line : StaffLines(static_cast<float>(canvas.width), y, 14.0f, 10.0f, 1.2f, 2.0f)) {
        Fill(canvas, Intersect(line, inside), WithAlpha(colors::Cyan, alpha));
    }
}

Canvas GameLogo()
{
    Canvas c(PageW, 1280);  // shown at 800 x 640: the top and bottom 20 units fall outside
    Backdrop(c, colors::Pink);
    const float cx = PageW * 0.5f;
    Staff(c, 560, 30, 46, 0.9f, 4.0f, WithAlpha(colors::Cyan, 0.28f));
    Equaliser(c, 300, 1300, 820, 120, 40, 0.55f);
    const Font& bold = *GetFonts().bold;
    const float size = 220.0f;
    const Shape title = TextShapeCentered(bold, "BEATMIRE", size, cx, 560, 6.0f);
    Halo(c, title, 60, WithAlpha(colors::Pink, 0.45f), 0, 0);
    Fill(c, Translate(title, -14, 10), colors::Cyan);
    Fill(c, title,
         LinearGradient(
             0, title.minY, 0, title.maxY,
             {{0.0f, Lighten(colors::Pink, 0.55f)}, {0.45f, colors::Pink}, {1.0f, colors::PinkRed}}));
    NoteGlyph(c, "\u266b", 120, 250, 370, WithAlpha(colors::Cyan, 0.85f), -0.2f);
    NoteGlyph(c, "\u266a", 100, 1360, 390, WithAlpha(colors::Pink, 0.9f), 0.2f);
    NoteGlyph(c, "\u2669", 80, 1400, 760, WithAlpha(colors::Lavender, 0.6f), 0.1f);
    NoteGlyph(c, "\u266a", 70, 200, 780, WithAlpha(colors::Lavender, 0.6f), -0.1f);
    DrawTextShadowed(c, *GetFonts().regular, "Catch the beat. Send it back.", 60, cx, 940, colors::Lavender,
                     Align::Center);
    DrawText(c, *GetFonts().regular, "a game by the Beatmire team", 36, cx, 1150, colors::Muted,
             Align::Center);
    return c;
}

Canvas Notice()
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Cyan);
    const float cx = PageW * 0.5f;
    Panel(c, 220, 130, 1160, 940);
    Heading(c, "Beatmire", cx, 300, 130);
    DrawTextShadowed(c, *GetFonts().bold, "\u00a9 2026 the Beatmire team", 54, cx, 410, colors::White,
                     Align::Center);
    const Font& regular = *GetFonts().regular;
    float y = DrawParagraph(c, regular, "Made with the Kiln Engine, our own small engine.", 38, 300, 520,
                            1000, 54, colors::Lavender, Align::Center);
    y = DrawParagraph(c, regular,
                      "Every picture, sound, piece of music and room of this game was made by the "
                      "team with its own tools.",
                      38, 300, y + 26, 1000, 54, colors::Lavender, Align::Center);
    DrawParagraph(c, regular,
                  "SDL2, SDL2_mixer, GLEW, stb, Dear ImGui, GoogleTest and the DejaVu fonts are "
                  "used under their own licences, listed in the credits.",
                  34, 300, y + 26, 1000, 50, colors::Muted, Align::Center);
    DrawTextShadowed(c, *GetFonts().bold, "Thank you for playing!", 52, cx, 990, colors::Pink, Align::Center);
    return c;
}

// A quarter note snapped across its stem, the upper piece knocked askew.
void BrokenNote(Canvas& c, float cx, float cy, float size)
{
    const Shape note = TextShapeCentered(*GetFonts().bold, "\u2669", size, cx, cy);
    const float left = note.minX - 20, right = note.maxX + 20;
    const float crackY = note.minY + (note.maxY - note.minY) * 0.42f;
    std::vector<Point> crack;
    for (int i = 0; i <= 10; ++i) {
        crack.push_back({left + (right - left) * i / 10.0f, crackY + ((i % 2) ? 14.0f : -14.0f)});
    }
    std::vector<Point> upper = crack, lower = crack;
    upper.push_back({right, note.minY - 20});
    upper.push_back({left, note.minY - 20});
    lower.push_back({right, note.maxY + 20});
    lower.push_back({left, note.maxY + 20});
    const Shape top = Rotate(Translate(Intersect(note, Polygon(upper)), 24, -22), cx, crackY, 0.2f);
    const Shape bottom = Intersect(note, Polygon(lower));
    const Paint paint = LinearGradient(0, note.minY, 0, note.maxY,
                                       {{0.0f, Lighten(colors::PinkRed, 0.25f)}, {1.0f, colors::DeepPink}});
    for (const Shape& piece : {top, bottom}) {
        Halo(c, piece, 40, WithAlpha(colors::PinkRed, 0.35f), 0, 0);
        Fill(c, piece, paint);
    }
}

Canvas LoseScreen()
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::PinkRed);
    const float cx = PageW * 0.5f;
    ScatterNotes(c, 7, 10, 260, 120, 1340, 1040, 0.10f);
    Heading(c, "The music stopped", cx, 270, 104);
    // Above the two lines of records the game sets at y 970 to 1080.
    BrokenNote(c, cx, 560, 420);
    DrawTextShadowed(c, *GetFonts().bold, "Alex has lost all five lives.", 50, cx, 850, colors::White,
                     Align::Center);
    DrawText(c, *GetFonts().regular, "Catch the notes and send them back, and try again!", 38, cx, 915,
             colors::Lavender, Align::Center);
    PageFooter(c, "Space, A or click: back to the main menu", 0, 0);
    return c;
}

// Alternating pink and cyan rays from a point, for a moment of triumph.
void Burst(Canvas& c, float cx, float cy, float radius, int rays, float alpha)
{
    for (int i = 0; i < rays; ++i) {
        const float a0 = 2 * Pi * i / rays, a1 = 2 * Pi * (i + 0.5f) / rays;
        const Color tone = (i % 2) ? colors::Pink : colors::Cyan;
        Fill(c,
             Polygon({{cx, cy},
                      {cx + std::cos(a0) * radius, cy + std::sin(a0) * radius},
                      {cx + std::cos(a1) * radius, cy + std::sin(a1) * radius}}),
             RadialGradient(cx, cy, radius, {{0.0f, WithAlpha(tone, alpha)}, {1.0f, WithAlpha(tone, 0.0f)}}));
    }
}

Canvas WinScreen(Output& out)
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Cyan);
    const float cx = PageW * 0.5f;
    Burst(c, cx, 560, 760, 28, 0.16f);
    ScatterNotes(c, 11, 22, 300, 120, 1300, 960, 0.55f);
    Heading(c, "You win!", cx, 290, 170);
    // Above the two lines of records the game sets at y 970 to 1080.
    const Canvas alex = LoadSprite(out, "AlexFrames/AlexFrame1.png");
    Fill(c, Circle(cx, 560, 170),
         RadialGradient(cx, 560, 170,
                        {{0.0f, WithAlpha(colors::White, 0.22f)}, {1.0f, WithAlpha(colors::White, 0.0f)}}));
    PlaceSprite(c, alex, cx, 560, 220, 220, colors::White, -Pi * 0.5f);
    DrawTextShadowed(c, *GetFonts().bold, "The mire has its beat back.", 54, cx, 850, colors::White,
                     Align::Center);
    DrawText(c, *GetFonts().regular, "Fifty enemies sent packing. Well played!", 38, cx, 915,
             colors::Lavender, Align::Center);
    PageFooter(c, "Space, A or click: credits", 0, 0);
    return c;
}

// The main menu's quit question; the menu itself is hidden while it shows.
Canvas ExitBackground()
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Pink);
    const float cx = PageW * 0.5f;
    ScatterNotes(c, 3, 12, 260, 120, 1340, 960, 0.12f);
    Panel(c, 300, 170, 1000, 720);
    Heading(c, "Quit Beatmire?", cx, 330, 100);
    DrawText(c, *GetFonts().regular, "The music will stop. Come back soon!", 42, cx, 430, colors::Lavender,
             Align::Center);
    return c;
}

// Over the paused room: a dimmed veil with a panel under the pause buttons or the options, its
// title at the top.
Canvas PauseBackground(const std::string& title)
{
    Canvas c(PageW, PageH);
    DimLayer(c, 0.55f);
    const Shape panel = RoundRectXYWH(200, 60, 1200, 1080, 48);
    Panel(c, 200, 60, 1200, 1080, 48);
    PanelStaff(c, panel, 130, 0.16f);
    PanelStaff(c, panel, 1050, 0.16f);
    // Small equalisers in the top corners of the panel, clear of the buttons in the middle.
    Equaliser(c, 260, 520, 170, 60, 12, 0.45f);
    Equaliser(c, 1080, 1340, 170, 60, 12, 0.45f);
    Heading(c, title, PageW * 0.5f, 156, 64);
    return c;
}

// The Controls view's page: the title, the words of each row and the pad's column; the game
// draws the key boxes, the switches and the buttons over it where controlsLayout puts them.
Canvas ControlsBackground()
{
    namespace layout = controlsLayout;
    auto px = [](float worldX) { return PageW * 0.5f + 2.0f * worldX; };
    auto py = [](float worldY) { return PageH * 0.5f - 2.0f * worldY; };
    Canvas c(PageW, PageH);
    DimLayer(c, 0.55f);
    const Shape panel = RoundRectXYWH(100, 40, 1400, 1120, 48);
    Panel(c, 100, 40, 1400, 1120, 48);
    PanelStaff(c, panel, 1120, 0.16f);
    Heading(c, "Controls", PageW * 0.5f, py(layout::TitleY) + 34, 80);
    const float headBaseline = py(layout::HeadsY) + 10;
    DrawText(c, Bold(), "Key or button", 28, px(layout::FirstBoxX), headBaseline, colors::Cyan,
             Align::Center);
    DrawText(c, Bold(), "Second key", 28, px(layout::SecondBoxX), headBaseline, colors::Cyan, Align::Center);
    DrawText(c, Bold(), "Pad", 28, px(layout::PadX), headBaseline, colors::Cyan, Align::Center);
    struct Row {
        const char* words;
        const char* pad;
    };
    const Row rows[] = {
        {"Walk up", "Left stick"},
        {"Walk down", "Left stick"},
        {"Walk left", "Left stick"},
        {"Walk right", "Left stick"},
        {"Catch (hold)", "Right trigger"},
        {"Shield", "Left bumper"},
        {"Shockwave", "A"},
        {"Pause", "Start"},
    };
    for (int i = 0; i < layout::ThingRows; ++i) {
        const float baseline = py(layout::FirstRowY - i * layout::RowStep) + 12;
        DrawTextShadowed(c, Bold(), rows[i].words, 34, px(layout::WordsRight), baseline, colors::White,
                         Align::Right);
        DrawText(c, Regular(), rows[i].pad, 30, px(layout::PadX), baseline, colors::Lavender, Align::Center);
    }
    DrawTextShadowed(c, Bold(), "Swap mouse buttons", 34, px(layout::WordsRight), py(layout::SwapRowY) + 12,
                     colors::White, Align::Right);
    DrawTextShadowed(c, Bold(), "Pad rumble", 34, px(layout::WordsRight), py(layout::RumbleRowY) + 12,
                     colors::White, Align::Right);
    DrawText(c, Regular(), "Click a box, then press the key or mouse button. Esc cancels; Esc always pauses.",
             26, PageW * 0.5f, py(layout::HintY) + 9, colors::Muted, Align::Center);
    return c;
}

// The confirmation over the pause menu, for quitting, leaving to the menu or restarting.
Canvas LoseProgress()
{
    Canvas c(PageW, PageH);
    DimLayer(c, 0.55f);
    const float cx = PageW * 0.5f;
    const Shape panel = RoundRectXYWH(260, 90, 1080, 1030, 48);
    Panel(c, 260, 90, 1080, 1030, 48);
    PanelStaff(c, panel, 960, 0.16f);
    Heading(c, "Are you sure?", cx, 310, 100);
    DrawText(c, *GetFonts().regular, "The progress of this run will be lost.", 42, cx, 410, colors::Lavender,
             Align::Center);
    DrawText(c, *GetFonts().regular, "Esc: back to the pause menu", 32, cx, 1060, colors::Muted,
             Align::Center);
    return c;
}

}  // namespace

void MakeScreens(Output& out)
{
    out.Write("Menu/TeamGameLogo.png", GameLogo());
    out.Write("Menu/Copyright.png", Notice());
    out.Write("Menu/LoseScreen.png", LoseScreen());
    out.Write("Menu/WinScreen.png", WinScreen(out));
    out.Write("Menu/backgroundExit.png", ExitBackground());
    out.Write("Menu/backgroundPause.png", PauseBackground("Paused"));
    out.Write("Menu/optionsBackground.png", PauseBackground("Options"));
    out.Write("Menu/backgroundControls.png", ControlsBackground());
    out.Write("Menu/LoseProgress.png", LoseProgress());
}

}  // namespace pagegen
