// Shared helpers of the sprite generator: supersampled drawing in final-pixel coordinates
// and the list of files it writes.
#pragma once

#include "Artkit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

// The drawing kit's names that every drawing of the generator uses.
using artkit::Blend;
using artkit::Canvas;
using artkit::Circle;
using artkit::Color;
using artkit::Darken;
using artkit::Ellipse;
using artkit::Lighten;
using artkit::Line;
using artkit::LinearGradient;
using artkit::Mix;
using artkit::Paint;
using artkit::Point;
using artkit::RadialGradient;
using artkit::Rgb;
using artkit::RoundRect;
using artkit::Shape;
using artkit::WithAlpha;
namespace palette = artkit::palette;

using artkit::Pi;

const Color Ink = palette::Ink;

// A drawing surface of the final size w x h, held `ss` times larger; every coordinate,
// width and blur given to it is in final pixels.
class Art {
public:
    Art(int w, int h, int ss = 4);

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Shape& s, const Paint& p, Blend blend = Blend::Over);
    // Fill with an outline of `ink` straddling the edge.
    void fillOutlined(const Shape& s, const Paint& p, Color ink, float inkWidth);
    void stroke(const Shape& s, float width, const Paint& p, Blend blend = Blend::Over);
    void shadow(const Shape& s, float dx, float dy, float blur, Color c);
    void glow(const Shape& s, float spread, float blur, Color c, Blend blend = Blend::Over);
    // Draws another surface of the same size on top.
    void draw(const Art& layer, float opacity = 1.0f, Blend blend = Blend::Over);
    Art layer() const { return Art(w_, h_, ss_); }

    // The resolved image at its final size.
    Canvas resolve() const;

    Canvas& raw() { return big_; }
    float scale() const { return static_cast<float>(ss_); }

private:
    Shape up(const Shape& s) const;
    Paint up(const Paint& p) const;

    int w_, h_, ss_;
    Canvas big_;
};

// One output file: its path under the output folder (forward slashes) and how to make its
// bytes. Jobs are independent, so they can run in any order or at the same time.
struct Job {
    std::string path;
    std::function<std::vector<uint8_t>()> make;
    std::function<Canvas()> draw;  // images only: the picture itself, for the contact sheet
};
using Jobs = std::vector<Job>;

void AddPng(Jobs& jobs, const std::string& path, std::function<Canvas()> draw);
void AddFile(Jobs& jobs, const std::string& path, std::function<std::vector<uint8_t>()> make);

// A contact sheet of the sprites and icons the jobs draw, at their own size and labelled with
// their file names; the large pictures are left out.
Canvas DrawContactSheet(const Jobs& jobs);

// Each group adds the jobs for its files.
void AddCharacters(Jobs& jobs);
void AddItems(Jobs& jobs);
void AddIcons(Jobs& jobs);
// The window icon's design at the desktop's icon sizes, as hicolor theme folders
// ("48x48/apps/beatmire.png").
void AddDesktopIcons(Jobs& jobs);
// The Windows program's icon resource and the installer's page pictures.
void AddWindowsArt(Jobs& jobs);

}  // namespace spritegen
