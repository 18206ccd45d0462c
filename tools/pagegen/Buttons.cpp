// The menu buttons and the option labels. Each is drawn at four times its size in the world,
// so it stays crisp up to the largest window; buttons are drawn bright because the game shows
// an idle button at a third of its opacity and a hovered one at full.
#include <cmath>

#include "Pagegen.h"
#include "input/KeyNames.h"

namespace pagegen {

using namespace artkit;

namespace {

// Text size of the labels of the 100 x 50 buttons, shared so that they match.
constexpr float ButtonText = 76.0f;

struct ButtonSpec {
    const char* file;
    int w, h;
    std::vector<std::string> lines;
    ButtonStyle style;
    float textSize;
    float radius;
    bool condensed = false;
};

// A square button with a house above the word "Menu": the way back to the main menu.
Canvas MenuButton()
{
    const int size = 200;
    Canvas canvas(size, size);
    const Shape body = ButtonShape(size, size, 46.0f);
    PaintButtonBody(canvas, body, ButtonStyle::Cyan);
    const Color ink = ButtonTextColor(ButtonStyle::Cyan);
    const float cx = size * 0.5f;
    const Shape roof = Polygon(
        {{cx, 34}, {cx + 50, 78}, {cx + 38, 78}, {cx + 38, 80}, {cx - 38, 80}, {cx - 38, 78}, {cx - 50, 78}});
    const Shape house = Union(Offset(roof, 3.0f), RoundRectXYWH(cx - 32, 74, 64, 44, 3));
    const Shape door = RoundRectXYWH(cx - 10, 92, 20, 28, 4);
    Fill(canvas, Subtract(house, door), ink);
    const Font& font = *GetFonts().bold;
    Fill(canvas, TextLine(font, "Menu", 42.0f, cx, 158.0f, Align::Center), ink);
    return canvas;
}

// A plain label of the options view, drawn in the page's own colours (no hover state).
Canvas Label(int w, int h, const std::string& text, Color color, float textSize)
{
    Canvas canvas(w, h);
    const Font& font = *GetFonts().bold;
    const float size = FitTextSize(font, text, textSize, w * 0.92f);
    const Shape shape =
        TextLine(font, text, size, w * 0.5f, h * 0.5f + size * CapHeight * 0.5f, Align::Center);
    ShadowUnder(canvas, shape, size);
    Fill(canvas, shape, color);
    return canvas;
}

// Every bindable key's and button's name, each centred in its cell of the names' image, in the
// order of BindableInputs; the game draws a cell over a key box.
Canvas KeyNames()
{
    Canvas canvas(KeyNameColumns * KeyNameCellWidth, KeyNameRows * KeyNameCellHeight);
    const Font& font = *GetFonts().bold;
    for (int i = 0; i < BindableInputCount; ++i) {
        const float x = (i % KeyNameColumns + 0.5f) * KeyNameCellWidth;
        const float y = (i / KeyNameColumns + 0.5f) * KeyNameCellHeight;
        const float size = FitTextSize(font, BindableInputs[i].name, 34.0f, KeyNameCellWidth * 0.88f);
        const Shape shape =
            TextLine(font, BindableInputs[i].name, size, x, y + size * CapHeight * 0.5f, Align::Center);
        ShadowUnder(canvas, shape, size);
        Fill(canvas, shape, colors::White);
    }
    return canvas;
}

}  // namespace

void MakeButtons(Output& out)
{
    const std::vector<ButtonSpec> buttons = {
        // Shown at 100 x 50 (main menu and pause menu).
        {"Menu/playButton.png", 400, 200, {"Play"}, ButtonStyle::Pink, ButtonText, 82},
        {"Menu/resumeButton.png", 400, 200, {"Resume"}, ButtonStyle::Pink, ButtonText, 82},
        {"Menu/restartButton.png", 400, 200, {"Restart"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/Options.png", 400, 200, {"Options"}, ButtonStyle::Cyan, ButtonText, 82},
        // Shown at 100 x 50 in the main menu and 80 x 50 in the pause menu: the proportions
        // lie between the two, so neither stretches it much.
        {"Menu/exitButton.png", 400, 224, {"Exit"}, ButtonStyle::Pink, ButtonText, 90},
        // Shown at 55 x 35 in the main menu and 100 x 100 in the pause menu, likewise.
        {"Menu/HTPButton.png", 400, 320, {"How to", "play"}, ButtonStyle::Cyan, 100, 44, true},
        // Shown at 55 x 17 in the main menu.
        {"Menu/creditsButton.png", 220, 68, {"Credits"}, ButtonStyle::Cyan, 50, 26, true},
        // The confirmations' answers, 150 x 120.
        {"Menu/yesButton.png", 600, 480, {"Yes"}, ButtonStyle::Pink, 180, 96},
        {"Menu/noButton.png", 600, 480, {"No"}, ButtonStyle::Cyan, 180, 96},
        // The sound switches of the options, 110 x 50: filled when on, hollow when off.
        {"Menu/Sounds.png", 440, 200, {"Sounds"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/NOSounds.png", 440, 200, {"No sounds"}, ButtonStyle::Hollow, ButtonText, 82},
        {"Menu/Music.png", 440, 200, {"Music"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/NOMusic.png", 440, 200, {"No music"}, ButtonStyle::Hollow, ButtonText, 82},
        // The options' way to the Controls view, 100 x 50, and the view's own buttons, 120 x 40.
        {"Menu/controlsButton.png", 400, 200, {"Controls"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/defaultsButton.png", 480, 160, {"Defaults"}, ButtonStyle::Pink, 72, 64},
        {"Menu/backButton.png", 480, 160, {"Back"}, ButtonStyle::Cyan, 72, 64},
        // A key box, 128 x 32, which a key's name is drawn over, and the same box waiting for
        // the new key.
        {"Menu/keyBox.png", 512, 128, {""}, ButtonStyle::Cyan, 56, 52},
        {"Menu/keyBoxWaiting.png", 512, 128, {"Press a key"}, ButtonStyle::Pink, 56, 52},
    };
    for (const ButtonSpec& b : buttons) {
        out.Write(b.file, Button(b.w, b.h, b.lines, b.style, b.textSize, b.radius, b.condensed));
    }
    out.Write("Menu/menuButton.png", MenuButton());
    out.Write("Menu/keyNames.png", KeyNames());

    // The options' row labels (150 x 40 and 100 x 40) and the four window sizes (110 x 40).
    out.Write("Menu/Fullscreen.png", Label(600, 160, "Fullscreen", colors::White, 84));
    out.Write("Menu/Vsync.png", Label(400, 160, "Vsync", colors::White, 84));
    out.Write("Menu/Resolution.png", Label(600, 160, "Resolution", colors::White, 84));
    const char* sizes[] = {"800 \u00d7 600", "1024 \u00d7 768", "1600 \u00d7 1200", "1920 \u00d7 1440"};
    for (int i = 0; i < 4; ++i) {
        out.Write("Menu/Res" + std::to_string(i + 1) + ".png", Label(440, 160, sizes[i], colors::Cyan, 72));
    }
}

}  // namespace pagegen
