// The contact sheet of the screens for the README, composed as the game composes them from
// the generated images (the sprites have a sheet of their own).
#include "Pagegen.h"

namespace pagegen {

using namespace artkit;

namespace {

// The width makes four columns of 400 pixels, so a 384-pixel thumbnail keeps 8 pixels free on each
// side.
constexpr int SheetW = 1600;
// Both sizes must keep the 4:3 ratio of the 800 x 600 world, since Put takes its one scale, 384 /
// 800 = 0.48, from the width alone.
constexpr float ThumbW = 384, ThumbH = 288;

// One screen of 800 x 600 world units drawn small: images placed by world position and size.
struct Screen {
    Output& out;
    Canvas canvas;

    explicit Screen(Output& o) : out(o), canvas(static_cast<int>(ThumbW), static_cast<int>(ThumbH))
    {
        Clear(canvas, Rgb(0x000000));  // the game clears every frame to black
    }

    // The position is the image's centre, with the origin mid-screen and y upwards; the canvas
    // wants a top left corner with y downwards. The play button at (5, 57), 100 x 50, lands at 355
    // * 0.48 = 170.4 across and 218 * 0.48 = 104.64 down, 48 x 24 pixels. Later calls paint over
    // earlier ones.
    void Put(const std::string& image, float x, float y, float w, float h, float opacity = 1.0f)
    {
        const float s = ThumbW / 800.0f;
        const Canvas src = LoadSprite(out, image);
        CompositeScaled(canvas, src, (x - w * 0.5f + 400) * s, (300 - y - h * 0.5f) * s, w * s, h * s,
                        opacity);
    }
};

// Idle buttons are drawn at a third of their opacity, as the game does.
constexpr float Idle = 1.0f / 3.0f;

Canvas MainMenu(Output& out)
{
    Screen s(out);
    s.Put("Menu/menuSmol.png", 0, 0, 800, 600);
    s.Put("Menu/playButton.png", 5, 57, 100, 50);
    s.Put("Menu/HTPButton.png", -87, -15, 100, 50, Idle);
    s.Put("Menu/creditsButton.png", 95, -15, 100, 50, Idle);
    s.Put("Menu/exitButton.png", 5, -135, 100, 50, Idle);
    s.Put("Menu/gearOptions.png", 280, 250, 50, 50, Idle);
    s.Put("Icons/FullScreen.png", 350, 250, 50, 50, Idle);
    return s.canvas;
}

Canvas PauseMenu(Output& out)
{
    Screen s(out);
    // The floor spans y from -300 to 250, which leaves the top 50 units, 24 pixels here, without
    // floor.
    s.Put("Environment/Floor2.png", 0, -25, 800, 550);
    s.Put("AlexFrames/AlexFrame1.png", -120, -60, 22.857f, 20.37f);
    s.Put("EnemyFrames/EnemyFrame1.png", 150, 80, 22.857f, 22.857f);
    s.Put("PunkFrames/PunkFrame2.png", 220, -150, 28.57f, 22.857f);
    // The pause backdrop spans the whole screen, so it has to come after the room's sprites and
    // before the buttons.
    s.Put("Menu/backgroundPause.png", 0, 0, 800, 600);
    s.Put("Menu/resumeButton.png", 0, 180, 100, 50);
    s.Put("Menu/restartButton.png", 0, 110, 100, 50, Idle);
    s.Put("Menu/Options.png", 0, 40, 100, 50, Idle);
    s.Put("Menu/HTPButton.png", 0, -30, 100, 50, Idle);
    s.Put("Menu/menuButton.png", 0, -100, 50, 50, Idle);
    s.Put("Menu/exitButton.png", 0, -170, 100, 50, Idle);
    s.Put("Icons/FullScreen.png", 350, 250, 50, 50, Idle);
    return s.canvas;
}

Canvas Options(Output& out)
{
    Screen s(out);
    s.Put("Menu/optionsBackground.png", 0, 0, 800, 600);
    s.Put("Menu/menuButton.png", 350, -270, 50, 50, Idle);
    s.Put("Menu/Fullscreen.png", -100, 150, 150, 40);
    s.Put("Menu/boxChecked.png", 100, 150, 40, 40, Idle);
    s.Put("Menu/Vsync.png", -100, 90, 100, 40);
    s.Put("Menu/boxUnchecked.png", 100, 90, 40, 40, Idle);
    s.Put("Menu/Resolution.png", -100, 30, 150, 40);
    s.Put("Menu/Res2.png", 100, 30, 110, 40);
    s.Put("Menu/volumeDown.png", 10, 30, 40, 40, Idle);
    s.Put("Menu/volumeUp.png", 190, 30, 40, 40, Idle);
    s.Put("Menu/applyButton.png", 258, 30, 80, 40, Idle);
    s.Put("Menu/Sounds.png", -100, -30, 100, 50);
    s.Put("Menu/NOMusic.png", -100, -90, 100, 50, Idle);
    s.Put("Menu/Assist.png", -100, -150, 150, 40);
    s.Put("Menu/boxUnchecked.png", 100, -150, 40, 40, Idle);
    s.Put("Menu/AssistNote.png", 0, -188, 440, 22);
    // These are the heights of the Sounds and NOMusic labels above, so each volume bar lines up
    // with its own label.
    for (const float row : {-30.0f, -90.0f}) {
        s.Put("Menu/volumeDown.png", 10, row, 40, 40, Idle);
        s.Put("Menu/volumeUp.png", 190, row, 40, 40, Idle);
        const int level = row < -60 ? 4 : 7;
        for (int i = 0; i < level; ++i) {
            // Each bar is 4 units taller than the last and its centre 2 higher, so all stand on
            // one line at row - 20. The seventh is centred at x = 117 and 28 tall.
            s.Put("Icons/barFill.png", 57 + 10.0f * i, row - 18 + 2.0f * i, 8, 4 + 4.0f * i);
        }
    }
    return s.canvas;
}

Canvas Page(Output& out, const std::string& image)
{
    Screen s(out);
    s.Put(image, 0, 0, 800, 600);
    s.Put("Menu/menuButton.png", 350, -270, 50, 50, Idle);
    s.Put("Icons/FullScreen.png", 350, 250, 50, 50, Idle);
    return s.canvas;
}

Canvas Logo(Output& out)
{
    Screen s(out);
    // At 640 units the logo is taller than the screen, so 20 units fall outside the canvas at the
    // top and at the bottom.
    s.Put("Menu/TeamGameLogo.png", 0, 0, 800, 640);
    return s.canvas;
}

}  // namespace

// The screens are put together from pages that a normal run writes, so that run has to come first.
// True means only that the sheet was written; main also checks out.failures.
bool MakeSheet(Output& out, const std::string& path)
{
    struct Shot {
        Canvas canvas;
        const char* caption;
    };
    // The order here sets the cells, left to right and then down. The loop's 8 and the two rows in
    // the sheet's height must change with this list.
    const Shot shots[] = {
        {Logo(out), "Logo screen"},
        {MainMenu(out), "Main menu"},
        {Page(out, "Tutorial/AlexText.png"), "How to play"},
        {Page(out, "Tutorial/enemiesInstructions.png"), "Enemies and obstacles"},
        {PauseMenu(out), "Pause menu"},
        {Options(out), "Options"},
        {Page(out, "Menu/creditsTeachers.png"), "Credits"},
        {Page(out, "Menu/WinScreen.png"), "Win screen"},
    };
    const float cellW = SheetW / 4.0f, cellH = ThumbH + 56, top = 20;
    Canvas sheet(SheetW, static_cast<int>(top + 2 * cellH));
    Clear(sheet, Rgb(0x0D0A17));
    for (int i = 0; i < 8; ++i) {
        // Shot 5 is in column 1, row 1: x = 400 + 8 = 408 and y = 20 + 344 = 364.
        const float x = cellW * (i % 4) + (cellW - ThumbW) * 0.5f, y = top + cellH * (i / 4);
        // The frame is a filled plate 3 pixels larger on every side; the thumbnail drawn next
        // covers all but its rim.
        Fill(sheet, RoundRectXYWH(x - 3, y - 3, ThumbW + 6, ThumbH + 6, 6), WithAlpha(colors::Cyan, 0.5f));
        Composite(sheet, shots[i].canvas, static_cast<int>(x), static_cast<int>(y));
        DrawText(sheet, *GetFonts().bold, shots[i].caption, 21, x + ThumbW * 0.5f, y + ThumbH + 34,
                 colors::Lavender, Align::Center);
    }
    if (!WritePng(sheet, path)) {
        ++out.failures;
        return false;
    }
    return true;
}

}  // namespace pagegen
