// pagegen: draws Beatmire's menu buttons, labels, screens, credits and how-to-play pages.
//
//   pagegen [DATA_DIR [SPRITE_DIR]]
//
// writes into DATA_DIR (default "data") and reads the game's sprites, which the pages show,
// from SPRITE_DIR (default: DATA_DIR). The output is the same, byte for byte, on every run.
//
//   pagegen --sheet OUT.png
//
// draws the contact sheet of the screens from data/ (docs/art.png in the README).
#include <cstdio>
#include <string>

#include "Pagegen.h"

int main(int argc, char** argv) {
    pagegen::Output out;
    if (argc == 3 && std::string(argv[1]) == "--sheet") {
        out.spriteDir = "data";
        return pagegen::FontsLoaded() && pagegen::MakeSheet(out, argv[2]) && out.failures == 0 ? 0 : 1;
    }
    out.dataDir = argc > 1 ? argv[1] : "data";
    out.spriteDir = argc > 2 ? argv[2] : out.dataDir;
    if (!pagegen::FontsLoaded()) {
        std::fprintf(stderr, "pagegen: the DejaVu fonts (fonts-dejavu-core) are missing\n");
        return 1;
    }
    pagegen::MakeButtons(out);
    pagegen::MakeScreens(out);
    pagegen::MakeTutorial(out);
    pagegen::MakeCredits(out);
    if (out.failures > 0) {
        std::fprintf(stderr, "pagegen: %d file(s) could not be read or written\n", out.failures);
        return 1;
    }
    return 0;
}
