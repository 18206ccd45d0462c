// The makers of every menu, screen and tutorial image, and where they write.
#pragma once

#include <string>

#include "Look.h"

namespace pagegen {

// Full-screen pages are drawn at twice the world size: 1600 x 1200 pixels for 800 x 600 units.
constexpr int PageW = 1600, PageH = 1200;
// The hint at the foot of every page that a press turns.
inline const char* const NextPage = "Space, A or click: next page";

// Where the generated files go and where the sprites they show are read from.
struct Output {
    std::string dataDir;    // generated files, e.g. "data"
    std::string spriteDir;  // the sprite images of the game, normally the same "data"
    int failures = 0;

    // Writes the canvas to dataDir/relativePath; opaque canvases are stored without alpha.
    void Write(const std::string& relativePath, const Canvas& canvas);
};

// A sprite of the game read from spriteDir (path relative to it, forward slashes), as a
// canvas; an empty canvas (and a failure counted) when it is missing.
Canvas LoadSprite(Output& out, const std::string& relativePath);
// Draws a sprite into the box centred on (cx, cy), keeping its proportions, as large as fits
// into w x h; tint multiplies its colours (white leaves them unchanged).
void PlaceSprite(Canvas& canvas, const Canvas& sprite, float cx, float cy, float w, float h,
                 Color tint = artkit::palette::White, float rotation = 0.0f);

void MakeButtons(Output& out);
void MakeScreens(Output& out);
void MakeTutorial(Output& out);
void MakeCredits(Output& out);
// The README's contact sheet of the screens, from the images already in spriteDir.
bool MakeSheet(Output& out, const std::string& path);

}  // namespace pagegen
