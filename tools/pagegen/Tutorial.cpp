// The four how-to-play pages: Alex, the controls, the enemies and obstacles, and the pickups
// with the stairs. They show the game's own sprites, read from the data folder.
#include <algorithm>
#include <cmath>

#include "Pagegen.h"
#include "gameplay/ShotColors.h"

namespace pagegen {

using namespace artkit;

namespace {

// A keyboard key seen from above, with a darker front edge.
void KeyCap(Canvas& c, float cx, float cy, float w, float h, const std::string& label, float textSize)
{
    // The cap is smaller than the base and sits 7 pixels higher: its top edge rises 1 pixel above
    // the base, while 13 pixels of the base show below it as the front edge.
    const Shape base = RoundRect(cx, cy + 5, w, h, 12);
    const Shape top = RoundRect(cx, cy - 2, w - 8, h - 12, 10);
    Fill(c, base, Rgb(0x0F0B1C));
    Fill(c, top,
         LinearGradient(0, cy - h * 0.5f, 0, cy + h * 0.5f, {{0.0f, Rgb(0x4A3470)}, {1.0f, Rgb(0x2E2050)}}));
    Stroke(c, base, 3, WithAlpha(colors::Cyan, 0.7f));
    // The label starts at the wanted size and is fitted to the key's width less 10 pixels at each
    // side.
    const float size = FitTextSize(Bold(), label, textSize, w - 20);
    // The baseline goes half a capital's height below the cap's middle, cy - 2, so that capitals
    // look centred on the cap rather than on the whole key.
    Fill(c, TextLine(Bold(), label, size, cx, cy - 2 + size * CapHeight * 0.5f, Align::Center),
         colors::White);
}

// A round pad button or stick seen from above, its name on it.
void PadButton(Canvas& c, float cx, float cy, float r, const std::string& label, Color color)
{
    // As with KeyCap, the body sits 5 pixels lower than the face, which leaves a dark crescent 9
    // pixels deep at the bottom.
    Fill(c, Circle(cx, cy + 5, r), Rgb(0x0F0B1C));
    // The gradient's centre lies up and to the left of the middle, so the face seems lit from
    // there.
    Fill(c, Circle(cx, cy, r - 4),
         RadialGradient(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f,
                        {{0.0f, Lighten(color, 0.35f)}, {1.0f, color}}));
    Stroke(c, Circle(cx, cy + 5, r), 3, WithAlpha(colors::Cyan, 0.7f));
    // The size starts at r and the width is held to 1.5 r: for r = 34 the label is fitted into 51
    // pixels, well inside the round face.
    const float size = FitTextSize(Bold(), label, r, r * 1.5f);
    Fill(c, TextLine(Bold(), label, size, cx, cy + size * CapHeight * 0.5f, Align::Center), colors::White);
}

// A stick: a ring round a round cap.
void PadStick(Canvas& c, float cx, float cy, const std::string& label)
{
    // The ring is lowered by 2 pixels to sit between the face of the button, at cy, and its body,
    // at cy + 5.
    Stroke(c, Circle(cx, cy + 2, 44), 6, WithAlpha(colors::Cyan, 0.45f));
    PadButton(c, cx, cy, 32, label, Rgb(0x3A2A60));
}

// A mouse seen from above.
void Mouse(Canvas& c, float cx, float cy, float h)
{
    const float w = h * 0.66f;
    // The corner radius is just under half the width, so both ends come out almost round. At h =
    // 96 the width is 63.36 and the radius about 30.4.
    const Shape body = RoundRect(cx, cy, w, h, w * 0.48f);
    Fill(c, body,
         LinearGradient(0, cy - h * 0.5f, 0, cy + h * 0.5f, {{0.0f, Rgb(0x4A3470)}, {1.0f, Rgb(0x251940)}}));
    // The seam between the buttons runs from the top edge down to this line, a little above the
    // middle, where a cross line closes the buttons off.
    const float split = cy - h * 0.08f;
    Fill(c, Line(cx, cy - h * 0.5f, cx, split, 4), Rgb(0x0F0B1C));
    Fill(c, Line(cx - w * 0.5f, split, cx + w * 0.5f, split, 4), Rgb(0x0F0B1C));
    // The outline comes last because the seams run right to the body's edge, and it has to cover
    // their ends.
    Stroke(c, body, 4, WithAlpha(colors::Cyan, 0.8f));
}

void Card(Canvas& c, float x, float y, float w, float h)
{
    Panel(c, x, y, w, h, 28);
}

// A round spotlight with a sprite in it.
void Spotlight(Canvas& c, const Canvas& sprite, float cx, float cy, float r, float spriteSize,
               Color tint = colors::White)
{
    // The glow fades to nothing exactly at the radius, so the circle shows no hard edge on the
    // card. The sprite's size is separate from it and may reach outside the brightest part.
    Fill(c, Circle(cx, cy, r),
         RadialGradient(cx, cy, r,
                        {{0.0f, WithAlpha(colors::Cyan, 0.28f)},
                         {0.75f, WithAlpha(colors::Cyan, 0.10f)},
                         {1.0f, WithAlpha(colors::Cyan, 0.0f)}}));
    PlaceSprite(c, sprite, cx, cy, spriteSize, spriteSize, tint);
}

Canvas MeetAlex(Output& out)
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Pink);
    Heading(c, "Meet Alex", PageW * 0.5f, 170, 104);

    // Alex, the shield and the notes at one scale, in the proportions of the game: the sprites
    // are drawn at four pixels per world unit, the piece stands 23.6 units ahead of Alex.
    const float k = 2.2f, ax = 330, ay = 580;
    // The glow is centred 60 pixels to the right of Alex so that it takes in the shield as well.
    Fill(c, Circle(ax + 60, ay, 300),
         RadialGradient(ax + 60, ay, 300,
                        {{0.0f, WithAlpha(colors::Cyan, 0.25f)}, {1.0f, WithAlpha(colors::Cyan, 0.0f)}}));
    const Canvas alex = LoadSprite(out, "AlexFrames/AlexFrame1.png");
    const Canvas shield = LoadSprite(out, "AlexFrames/Shield.png");
    const Canvas note = LoadSprite(out, "Bullets/QuarterNoteWhite.png");
    PlaceSprite(c, alex, ax, ay, alex.width * k, alex.height * k);
    // 23.6 units * 4 pixels * 2.2 puts the shield about 208 pixels to the right of Alex. Changing
    // k moves and scales it together with Alex, but the notes' offsets below are plain pixels and
    // would need setting again.
    PlaceSprite(c, shield, ax + 23.6f * 4 * k, ay, shield.width * k, shield.height * k);
    PlaceSprite(c, note, ax + 370, ay + 40, note.width * k, note.height * k);
    // The streaks lie on the note's far side from Alex, so the note reads as flying towards the
    // shield. Each is 26 pixels lower and 6 further right than the one before.
    for (int i = 0; i < 3; ++i) {
        Fill(c, Line(ax + 420 + i * 6, ay + 10 + i * 26, ax + 470 + i * 6, ay + 10 + i * 26, 5),
             WithAlpha(colors::Lavender, 0.45f));
    }
    // A note sent back, in the game's own shape and tint.
    const Color sentBack = Hex(PlayerShotColor);
    const Canvas sentNote = LoadSprite(out, "Bullets/NoteSentBackWhite.png");
    PlaceSprite(c, sentNote, ax + 330, ay - 200, sentNote.width * k, sentNote.height * k, sentBack);
    // These two streaks trail below and to the left of the returned note, on the shield's side, so
    // it reads as flying up and away.
    Fill(c, Line(ax + 300, ay - 120, ax + 250, ay - 70, 6), WithAlpha(sentBack, 0.6f));
    Fill(c, Line(ax + 326, ay - 112, ax + 286, ay - 72, 4), WithAlpha(sentBack, 0.4f));

    // Alex's speech bubble, its tail pointing back at Alex.
    const float bx = 860, by = 300, bw = 640, bh = 420;
    // The tail's base lies 30 pixels inside the bubble, and the union makes one shape of the two,
    // so neither the halo nor the fill shows a seam. The tip is at (730, 370).
    const Shape bubble = Union(RoundRectXYWH(bx, by, bw, bh, 44),
                               Polygon({{bx + 30, by + 80}, {bx - 130, by + 70}, {bx + 30, by + 170}}));
    // The halo has to be painted before the fill, which then hides the part of it under the
    // bubble.
    Halo(c, bubble, 30, WithAlpha(colors::Ink, 0.6f), 0, 10);
    Fill(c, bubble, Rgb(0xF4F0FF));
    DrawText(c, Bold(), "I can't shoot.", 60, bx + 60, by + 110, colors::DeepPink);
    DrawParagraph(c, Regular(),
                  "But every note the band plays at me, my shield can catch and send straight back!", 40,
                  bx + 60, by + 190, bw - 110, 56, Rgb(0x2A1F45));

    DrawParagraph(c, Regular(),
                  "Beat the enemies of a room and stairs appear where Alex came in: they lead on to the "
                  "next room. Beat fifty enemies to win. Lose all five lives and the music stops.",
                  38, 200, 860, 1200, 54, colors::Lavender, Align::Center);
    // The last two numbers are this page's place and the number of pages. Each page passes its
    // own, so adding or moving a page means changing these calls by hand.
    PageFooter(c, NextPage, 1, 4);
    return c;
}

struct ControlRow {
    std::string title, text;
};

Canvas Controls(Output& out)
{
    Canvas c(PageW, PageH);
    const Canvas cursor = LoadSprite(out, "Icons/cursor2.png");
    Backdrop(c, colors::Cyan);
    Heading(c, "Controls", PageW * 0.5f, 150, 96);
    // The keys of walking, the shield, catching, the shockwave and pausing are the player's own:
    // the game draws them as bound in the empty places of the key column (screens/PageScreens.cpp).
    const ControlRow rows[] = {
        {"Walk", "These keys or the left stick; slower with the shield up."},
        {"Aim", "The shield faces the mouse, or where the right stick points."},
        {"Shield", "This or the left bumper raises or lowers it."},
        {"Catch", "Hold this or the right trigger to catch; let go to send."},
        {"Shockwave", "This or A, once caught notes charge the shield."},
        {"Pause", "This, Escape or Start. On screens: D-pad picks, B goes back."},
        {"Fullscreen", "F11 turns it on or off."},
    };
    // Seven rows of 122 pixels run from 200 down to 1054. The columns are, from the left, the
    // keys, the word "or", the pad controls and the words.
    const float top = 200, rowH = 122, iconX = 340, orX = 520, padX = 600, textX = 690;
    // One size for every row's words: the largest at which the longest fits.
    float textSize = 32;
    // The words may run from 690 to 1470, 780 pixels, which ends 20 pixels inside the right edge
    // of the row's plate at 1490.
    for (const ControlRow& row : rows) {
        textSize = std::min(textSize, FitTextSize(Regular(), row.text, 32, 1470 - textX));
    }
    for (int i = 0; i < 7; ++i) {
        const float y = top + rowH * i, cy = y + rowH * 0.5f;
        // Rows 0, 2, 4 and 6 get a plate, inset 4 pixels above and below, to keep the eye on one
        // line.
        if (i % 2 == 0) {
            Fill(c, RoundRectXYWH(110, y + 4, 1380, rowH - 8, 24), WithAlpha(colors::Plum, 0.55f));
        }
        // The cases are tied to the rows array by position alone: moving a row there without
        // moving its case would put the wrong control beside the words. The loop's 7 and the test
        // for "or" below depend on the order too.
        switch (i) {
        case 0:
            PadStick(c, padX, cy, "L");
            break;
        case 1:
            // The mouse and the cursor share the key column, 40 pixels to the left and 50 to the
            // right of its middle.
            Mouse(c, iconX - 40, cy, 96);
            PlaceSprite(c, cursor, iconX + 50, cy, 80, 80);
            PadStick(c, padX, cy, "R");
            break;
        case 2:
            KeyCap(c, padX, cy, 96, 52, "LB", 32);
            break;
        case 3:
            KeyCap(c, padX, cy, 96, 52, "RT", 32);
            break;
        case 4:
            PadButton(c, padX, cy, 34, "A", Rgb(0x2E8B57));
            break;
        case 5:
            KeyCap(c, padX, cy, 110, 52, "Start", 30);
            break;
        case 6:
            KeyCap(c, iconX, cy, 96, 60, "F11", 32);
            break;
        }
        // The last row has a key but no pad control, so there is nothing for "or" to join.
        if (i < 6) {
            DrawText(c, Regular(), "or", 30, orX, cy + 10, colors::Lavender, Align::Center);
        }
        DrawText(c, Bold(), rows[i].title, 42, textX, cy - 8, Lighten(colors::Pink, 0.3f));
        DrawText(c, Regular(), rows[i].text, textSize, textX, cy + 40, colors::Lavender);
    }
    PageFooter(c, NextPage, 2, 4);
    return c;
}

// The hits are words rather than a number because the cowboy has no count to show.
struct Foe {
    const char* sprite;
    const char* name;
    const char* text;
    const char* hits;
};

Canvas Enemies(Output& out)
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::PinkRed);
    Heading(c, "Enemies and obstacles", PageW * 0.5f, 140, 80);
    const Foe foes[] = {
        {"EnemyFrames/EnemyFrame1.png", "Busker", "Keeps its distance and plays notes at Alex.", "2 hits"},
        {"HipHopFrames/HipHopEnemy2.png", "Hip-hopper",
         "Circles round Alex once close, firing all the while.", "2 hits"},
        {"PunkFrames/PunkFrame2.png", "Punk", "Charges straight at Alex and fires fast up close.", "14 hits"},
        {"CowboyFrames/CowboyFrame2.png", "Cowboy",
         "Never moves. Its red rests stun Alex and can't be sent back.", "can't be beaten"},
    };
    // Four cards and three gaps take 4 * 330 + 3 * 26 = 1398 pixels, and x0 centres them on the
    // page. They end at y = 682, 30 pixels above the obstacle cards.
    const float cardW = 330, cardH = 492, gap = 26, x0 = (PageW - 4 * cardW - 3 * gap) * 0.5f, y0 = 190;
    for (int i = 0; i < 4; ++i) {
        const float x = x0 + (cardW + gap) * i, cx = x + cardW * 0.5f;
        Card(c, x, y0, cardW, cardH);
        Spotlight(c, LoadSprite(out, foes[i].sprite), cx, y0 + 110, 95, 150);
        DrawText(c, Bold(), foes[i].name, 42, cx, y0 + 250, Lighten(colors::Pink, 0.3f), Align::Center);
        DrawParagraph(c, Regular(), foes[i].text, 29, x + 22, y0 + 300, cardW - 44, 38, colors::Lavender,
                      Align::Center);
        // This line is placed from the card's bottom edge, so it stays level across the four cards
        // however many lines the text above takes.
        DrawText(c, Bold(), foes[i].hits, 30, cx, y0 + cardH - 28, colors::Cyan, Align::Center);
    }
    // The cowboy's headphones show while Alex is in its range; its shots are red rests.
    const float cowboyX = x0 + 3 * (cardW + gap) + cardW * 0.5f;
    PlaceSprite(c, LoadSprite(out, "Pickups/earphones.png"), cowboyX + 70, y0 + 40, 56, 56);
    PlaceSprite(c, LoadSprite(out, "Bullets/QuarterRestWhite.png"), cowboyX - 100, y0 + 150, 40, 58,
                Hex(StunShotColor));

    struct Block {
        const char* sprite;
        const char* name;
        const char* text;
    };
    const Block blocks[] = {
        {"Obstacles/walls.png", "Wall", "Blocks Alex and enemies, and stops notes."},
        {"Obstacles/hole.png", "Hole", "Blocks the way, but notes fly over it."},
        {"Obstacles/CDbroken.png", "Broken CD", "Costs Alex a life; slows enemies down."},
        {"Obstacles/gum.png", "Gum", "Sticky: slows Alex and enemies alike."},
    };
    // The obstacles fill a grid two across and two down, centred with a 40-pixel gap. Block 3
    // starts at x = bx0 + 720 and y = 712 + 174 = 886.
    const float bw = 680, bh = 150, by0 = 712, bx0 = (PageW - 2 * bw - 40) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const float x = bx0 + (bw + 40) * (i % 2), y = by0 + (bh + 24) * (i / 2);
        Card(c, x, y, bw, bh);
        PlaceSprite(c, LoadSprite(out, blocks[i].sprite), x + 90, y + bh * 0.5f, 100, 100);
        DrawText(c, Bold(), blocks[i].name, 40, x + 180, y + 56, Lighten(colors::Pink, 0.3f));
        // The words start 180 pixels in, clear of the picture, and the width of bw - 210 leaves 30
        // pixels free at the right.
        DrawParagraph(c, Regular(), blocks[i].text, 29, x + 180, y + 98, bw - 210, 38, colors::Lavender);
    }
    PageFooter(c, NextPage, 3, 4);
    return c;
}

Canvas Pickups(Output& out)
{
    Canvas c(PageW, PageH);
    Backdrop(c, colors::Cyan);
    Heading(c, "Pickups and the stairs", PageW * 0.5f, 140, 88);
    const float w = 680, h = 400, gapX = 40, gapY = 30, x0 = (PageW - 2 * w - gapX) * 0.5f, y0 = 200;
    // Draws card i of a two by two grid with its words and returns the middle of the space left
    // for the picture, 130 pixels in and halfway down. The picture must be drawn after this call,
    // or the card would cover it.
    auto panel = [&](int i, const std::string& title, const std::string& text) {
        const float x = x0 + (w + gapX) * (i % 2), y = y0 + (h + gapY) * (i / 2);
        Card(c, x, y, w, h);
        DrawText(c, Bold(), title, 44, x + 260, y + 90, Lighten(colors::Pink, 0.3f));
        DrawParagraph(c, Regular(), text, 30, x + 260, y + 150, w - 290, 42, colors::Lavender);
        return Point{x + 130, y + h * 0.5f};
    };
    Point p =
        panel(0, "Extra life", "Beaten enemies sometimes leave one behind. Alex has at most five lives.");
    Spotlight(c, LoadSprite(out, "Pickups/FaLivesWhite.png"), p.x, p.y, 110, 120);

    p = panel(1, "Guitar", "A rare find: it fills the shield's charge at once, so the shockwave is ready.");
    Spotlight(c, LoadSprite(out, "Pickups/guitar.png"), p.x, p.y, 110, 190);

    p = panel(2, "Shockwave",
              "Every note the shield meets charges it. When the shield changes colour, press Space: "
              "the ring wipes out notes and throws enemies back.");
    // The shield as it is and as it looks when charged, then the ring it releases around Alex.
    PlaceSprite(c, LoadSprite(out, "AlexFrames/Shield.png"), p.x - 50, p.y - 105, 40, 110);
    // The arrow points from the plain shield to the charged one. The group stays above p.y - 50,
    // clear of the ring below, whose top is at p.y - 18.
    Fill(c, Polygon({{p.x - 12, p.y - 121}, {p.x + 12, p.y - 105}, {p.x - 12, p.y - 89}}), colors::Cyan);
    PlaceSprite(c, LoadSprite(out, "AlexFrames/ShieldShockwave.png"), p.x + 50, p.y - 105, 40, 110);
    Stroke(c, Circle(p.x, p.y + 70, 88), 4, Hex(0xFFFF0000));
    PlaceSprite(c, LoadSprite(out, "AlexFrames/AlexFrame1.png"), p.x - 8, p.y + 70, 72, 72);
    // The charged shield stands 46 pixels to the right of Alex, inside the ring's radius of 88, so
    // that the ring encloses both.
    PlaceSprite(c, LoadSprite(out, "AlexFrames/ShieldShockwave.png"), p.x + 38, p.y + 70, 24, 64);

    p = panel(3, "Stairs",
              "Clear a room and stairs appear where Alex came in. The bar at the top fills with every "
              "enemy beaten; once it is full, the stairs lead to victory.");
    // The stairs are raised by 30 pixels to leave room for the progress bar beneath them.
    Spotlight(c, LoadSprite(out, "Environment/stairs.png"), p.x, p.y - 30, 110, 150);
    const Canvas bar = LoadSprite(out, "Icons/pointBar.png");
    // The pink filling goes down before the bar's image so that the image lies over it. It runs
    // from 80 pixels left of the middle to 30 right, which shows a bar only partly full.
    Fill(c, RoundRectXYWH(p.x - 80, p.y + 102, 110, 18, 4), colors::Pink);
    PlaceSprite(c, bar, p.x, p.y + 110, 200, 120);
    PageFooter(c, NextPage, 4, 4);
    return c;
}

}  // namespace

// Each page is drawn and written before the next begins, and none needs another's result.
// MakeSheet loads two of these files by name, AlexText.png and enemiesInstructions.png, so a new
// name has to be changed there too.
void MakeTutorial(Output& out)
{
    out.Write("Tutorial/AlexText.png", MeetAlex(out));
    out.Write("Tutorial/basicInstruct.png", Controls(out));
    out.Write("Tutorial/enemiesInstructions.png", Enemies(out));
    out.Write("Tutorial/pickupsInstruct.png", Pickups(out));
}

}  // namespace pagegen
