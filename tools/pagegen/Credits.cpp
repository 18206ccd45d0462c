// The credits: the team, the libraries and the fonts with their licences. The fourth credits
// page is the notice page of the logo screen.
#include "Pagegen.h"

namespace pagegen {

using namespace artkit;

namespace {


// out serves only the cast: LoadSprite takes the sprite directory from it and counts an unreadable
// sprite in its failures, while the rest of the page is still drawn.
Canvas Team(Output& out) {
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Pink);
    const float cx = PageW * 0.5f;
    Heading(c, "Credits", cx, 170, 110);
    DrawTextShadowed(c, Bold(), "Made by the Beatmire team", 56, cx, 280, colors::White, Align::Center);
    const char* const roles[] = {"Game design", "Programming", "The Kiln Engine", "Art and animation",
                                 "Music and sound", "Rooms"};
    Panel(c, 220, 330, 1160, 560, 36);
    // The six rows need one entry each in roles. Their baselines run from 420 in steps of 84 to
    // 840, inside the panel that ends at 890.
    for (int i = 0; i < 6; ++i) {
        const float y = 420 + 84 * i;
        DrawText(c, Bold(), roles[i], 42, cx - 30, y, Lighten(colors::Pink, 0.3f), Align::Right);
        DrawText(c, Regular(), "the Beatmire team", 40, cx + 30, y, colors::Lavender);
    }
    // The cast, in a row under the list.
    const char* const cast[] = {"EnemyFrames/EnemyFrame1.png", "HipHopFrames/HipHopEnemy2.png",
                                "AlexFrames/AlexFrame1.png", "PunkFrames/PunkFrame2.png",
                                "CowboyFrames/CowboyFrame2.png"};
    // The offsets are -340, -170, 0, 170 and 340, so the row is centred on the page. Each sprite
    // fits a box of 130, which leaves at least 40 pixels between neighbours.
    for (int i = 0; i < 5; ++i)
        PlaceSprite(c, LoadSprite(out, cast[i]), cx + (i - 2) * 170.0f, 990, 130, 130);
    PageFooter(c, NextPage, 0, 0);
    return c;
}

// Plain pointers are enough because the rows are built from string literals. A newline in licence
// starts another line on the right.
struct Credit {
    const char* name;
    const char* use;
    const char* licence;
};

// A page of credits in rows: the name and what it does on the left, its licence on the right.
Canvas CreditList(const std::string& title, const std::string& intro, const std::vector<Credit>& items,
                  const std::string& closing) {
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Cyan);
    const float cx = PageW * 0.5f;
    Heading(c, title, cx, 170, 104);
    DrawText(c, Regular(), intro, 38, cx, 260, colors::Lavender, Align::Center);
    const float rowH = 124, top = 310;
    // The height follows the rows, with 20 pixels spare above and below them: five rows give 5 *
    // 124 + 40 = 660, three give 412.
    Panel(c, 200, top, 1200, rowH * items.size() + 40, 36);
    for (size_t i = 0; i < items.size(); ++i) {
        const float y = top + 20 + rowH * i;
        if (i > 0) Fill(c, RoundRectXYWH(240, y, 1120, 2, 1), WithAlpha(colors::Cyan, 0.25f));
        DrawText(c, Bold(), items[i].name, 46, 260, y + 60, Lighten(colors::Pink, 0.3f));
        DrawText(c, Regular(), items[i].use, 30, 260, y + 102, colors::Lavender);
        // The huge width turns wrapping off, so a licence breaks only at its own newlines.
        const std::vector<std::string> lines = WrapText(Bold(), items[i].licence, 34, 1e9f);
        // Centres the lines on y + 78: a single line sits there, two sit at y + 57 and y + 99.
        // WrapText returns at least one line, so size() - 1 cannot wrap around.
        float baseline = y + 78 - (lines.size() - 1) * 21.0f;
        for (const std::string& line : lines) {
            DrawText(c, Bold(), line, 32, 1340, baseline, colors::Cyan, Align::Right);
            baseline += 42;
        }
    }
    if (!closing.empty()) {
        // The text starts 90 pixels below the panel, at 812 for three rows, but the bars keep
        // their fixed place between 920 and 1030. A longer list with a closing text must be
        // checked against them.
        DrawParagraph(c, Regular(), closing, 36, 300, top + rowH * items.size() + 130, 1000, 50,
                      colors::Lavender, Align::Center);
        Equaliser(c, 420, 1180, 1030, 110, 30, 0.4f);
    }
    PageFooter(c, NextPage, 0, 0);
    return c;
}

}  // namespace

void MakeCredits(Output& out) {
    out.Write("Menu/creditsTeam2.png", Team(out));
    out.Write("Menu/creditsTeachers.png",
              CreditList("Built with", "The libraries under the game, with thanks to their makers",
                         {{"SDL2", "window, input and sound output", "zlib licence"},
                          {"SDL2_mixer", "sound effects and music", "zlib licence"},
                          {"GLEW", "OpenGL loading", "Modified BSD / MIT licence"},
                          {"stb", "images, fonts and PNG files", "public domain / MIT"},
                          {"Dear ImGui", "the debug interface", "MIT licence"}},
                         ""));
    out.Write("Menu/creditsOakhaven.png",
              CreditList("Fonts and tests", "What every letter and every check stands on",
                         {{"DejaVu fonts", "every letter of the game",
                           "Bitstream Vera licence,\nDejaVu changes public domain"},
                          {"GoogleTest", "the tests that keep the game in tune", "BSD-3-Clause licence"},
                          {"Kiln Engine", "our own engine: window, loop, input, drawing", "the Beatmire team"}},
                         "Thank you to everyone who shares their work freely."));
}

}  // namespace pagegen
