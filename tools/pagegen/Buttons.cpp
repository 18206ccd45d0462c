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
        // Every labelled button of the menus is shown at 100 x 50.
        {"Menu/playButton.png", 400, 200, {"Play"}, ButtonStyle::Pink, ButtonText, 82},
        {"Menu/resumeButton.png", 400, 200, {"Resume"}, ButtonStyle::Pink, ButtonText, 82},
        {"Menu/restartButton.png", 400, 200, {"Restart"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/Options.png", 400, 200, {"Options"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/exitButton.png", 400, 200, {"Exit"}, ButtonStyle::Pink, ButtonText, 82},
        // Two lines, near the others' size.
        {"Menu/HTPButton.png", 400, 200, {"How to", "play"}, ButtonStyle::Cyan, 66, 60, true},
        {"Menu/creditsButton.png", 400, 200, {"Credits"}, ButtonStyle::Cyan, ButtonText, 82},
        // The confirmations' answers, 150 x 120.
        {"Menu/yesButton.png", 600, 480, {"Yes"}, ButtonStyle::Pink, 180, 96},
        {"Menu/noButton.png", 600, 480, {"No"}, ButtonStyle::Cyan, 180, 96},
        // The sound switches of the options, 100 x 50 too: filled when on, hollow when off.
        {"Menu/Sounds.png", 400, 200, {"Sounds"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/NOSounds.png", 400, 200, {"No sounds"}, ButtonStyle::Hollow, ButtonText, 82, true},
        {"Menu/Music.png", 400, 200, {"Music"}, ButtonStyle::Cyan, ButtonText, 82},
        {"Menu/NOMusic.png", 400, 200, {"No music"}, ButtonStyle::Hollow, ButtonText, 82, true},
        // The options' apply button beside the window sizes, 80 x 40 like the row's controls.
        {"Menu/applyButton.png", 320, 160, {"Apply"}, ButtonStyle::Pink, 64, 56},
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
    out.Write("Menu/Assist.png", Label(600, 160, "Assist", colors::White, 84));
    // Under the assist's row, 440 x 22: what it does.
    out.Write("Menu/AssistNote.png",
              Label(1760, 88, "Enemies wait 2 s before their first shots, which fly at 2/3 speed",
                    colors::Cyan, 60));
    // Under the lose screen's words, 520 x 22, after two runs lost in their first room.
    out.Write("Menu/AssistHint.png",
              Label(2080, 88, "Finding it hard? Turn on Assist in the options.", colors::Cyan, 52));
    const char* sizes[] = {"800 \u00d7 600", "1024 \u00d7 768", "1600 \u00d7 1200", "1920 \u00d7 1440"};
    for (int i = 0; i < 4; ++i) {
        out.Write("Menu/Res" + std::to_string(i + 1) + ".png", Label(440, 160, sizes[i], colors::Cyan, 72));
    }

    // The pieces of a line of records, 20 units high: digits 12 wide and the colon 6 (the game
    // sets them side by side), the line's label 84 and the words after the numbers 44.
    for (int digit = 0; digit < 10; ++digit) {
        out.Write("Menu/Records/Digit" + std::to_string(digit) + ".png",
                  Label(48, 80, std::to_string(digit), colors::White, 44));
    }
    out.Write("Menu/Records/Colon.png", Label(24, 80, ":", colors::White, 44));
    out.Write("Menu/Records/ThisRun.png", Label(336, 80, "This run", colors::White, 50));
    out.Write("Menu/Records/NewBest.png", Label(336, 80, "New best!", colors::Pink, 50));
    out.Write("Menu/Records/BestRun.png", Label(336, 80, "Best run", colors::Cyan, 50));
    const char* words[][2] = {{"Point", "point"}, {"Points", "points"}, {"Room", "room"}, {"Rooms", "rooms"}};
    for (const auto& word : words) {
        out.Write(std::string("Menu/Records/") + word[0] + ".png",
                  Label(176, 80, word[1], colors::Lavender, 44));
    }
}

}  // namespace pagegen
