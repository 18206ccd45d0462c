/*
 * Turns one ended run into a centred row of images. addRecordLine first collects the row as
 * pieces, each a texture with its width, from left to right; it then sums the widths and walks the
 * pieces again to place them, because the left edge is known only once the number of digits is.
 * The images come from a RecordTextures, which loadRecordTextures must have filled before a line
 * is added and which has to stay loaded while the line's objects use them.
 */
#include "screens/RecordsView.h"

#include "KEGraphicsOGL.h"
#include "screens/ScreenCommon.h"
#include "settings/Records.h"

#include <string>
#include <vector>

namespace {

// World sizes of the pieces; their images are drawn at four times.
constexpr float LineHeight = 20.0f;
constexpr float DigitWidth = 12.0f;
constexpr float ColonWidth = 6.0f;
constexpr float LabelWidth = 84.0f;
constexpr float WordWidth = 44.0f;
constexpr float Gap = 6.0f;

// A null texture marks a gap: it takes up width in the row but gets no object.
struct Piece {
    Texture* texture;
    float width;
};

// One piece per decimal digit, so 34 adds digits[3] and digits[4] and 0 adds a single digit. The
// value must not be negative, as a minus sign would index outside digits.
void addNumber(const RecordTextures& t, int value, std::vector<Piece>* pieces)
{
    for (char c : std::to_string(value)) {
        pieces->push_back({t.digits[c - '0'], DigitWidth});
    }
}

void addGap(std::vector<Piece>* pieces)
{
    pieces->push_back({nullptr, Gap});
}

}  // namespace

void loadRecordTextures(RecordTextures& t)
{
    const char* const digitPaths[10] = {
        ".\\data\\Menu\\Records\\Digit0.png", ".\\data\\Menu\\Records\\Digit1.png",
        ".\\data\\Menu\\Records\\Digit2.png", ".\\data\\Menu\\Records\\Digit3.png",
        ".\\data\\Menu\\Records\\Digit4.png", ".\\data\\Menu\\Records\\Digit5.png",
        ".\\data\\Menu\\Records\\Digit6.png", ".\\data\\Menu\\Records\\Digit7.png",
        ".\\data\\Menu\\Records\\Digit8.png", ".\\data\\Menu\\Records\\Digit9.png"};
    for (int i = 0; i < 10; ++i) {
        t.digits[i] = LoadTexture(digitPaths[i]);
    }
    t.colon = LoadTexture(".\\data\\Menu\\Records\\Colon.png");
    t.thisRun = LoadTexture(".\\data\\Menu\\Records\\ThisRun.png");
    t.newBest = LoadTexture(".\\data\\Menu\\Records\\NewBest.png");
    t.best = LoadTexture(".\\data\\Menu\\Records\\BestRun.png");
    t.point = LoadTexture(".\\data\\Menu\\Records\\Point.png");
    t.points = LoadTexture(".\\data\\Menu\\Records\\Points.png");
    t.room = LoadTexture(".\\data\\Menu\\Records\\Room.png");
    t.rooms = LoadTexture(".\\data\\Menu\\Records\\Rooms.png");
}

void unloadRecordTextures(RecordTextures& t)
{
    for (Texture*& digit : t.digits) {
        UnloadTexture(digit);
    }
    for (Texture* texture : {t.colon, t.thisRun, t.newBest, t.best, t.point, t.points, t.room, t.rooms}) {
        UnloadTexture(texture);
    }
    // Sets every pointer back to null, so that none is left to an unloaded image.
    t = RecordTextures{};
}

void addRecordLine(const RecordTextures& t, Texture* label, const RunRecord& run, float y, float layer)
{
    std::vector<Piece> pieces;
    pieces.push_back({label, LabelWidth});
    addGap(&pieces);
    addNumber(t, run.points, &pieces);
    // The singular word is for exactly 1; 0 takes the plural.
    pieces.push_back({run.points == 1 ? t.point : t.points, WordWidth});
    addGap(&pieces);
    addNumber(t, run.roomsCleared, &pieces);
    pieces.push_back({run.roomsCleared == 1 ? t.room : t.rooms, WordWidth});
    addGap(&pieces);
    addNumber(t, run.seconds / 60, &pieces);
    pieces.push_back({t.colon, ColonWidth});
    // Seconds take two digits, so 305 shows as 5:05. Minutes are not carried into hours: 3700
    // shows as 61:40.
    const int seconds = run.seconds % 60;
    pieces.push_back({t.digits[seconds / 10], DigitWidth});
    pieces.push_back({t.digits[seconds % 10], DigitWidth});

    float width = 0.0f;
    for (const Piece& piece : pieces) {
        width += piece.width;
    }
    // With 34 points, 5 rooms and 5:12 the widths add up to 268, so the row starts at x -134 and
    // the label, 84 wide, is centred at -92.
    float x = -width / 2.0f;
    for (const Piece& piece : pieces) {
        if (piece.texture != nullptr) {
            addScreenObject("record", x + piece.width / 2.0f, y, piece.width, LineHeight, piece.texture,
                            layer);
        }
        x += piece.width;
    }
}
