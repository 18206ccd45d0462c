/*
 * Drawing calls take shapes and paints in final-pixel coordinates, enlarge them by the
 * supersampling factor and rasterise them onto one oversized canvas, which is shrunk once at the
 * end to smooth the edges. Pictures and plain files are queued as jobs holding closures, so
 * nothing is rendered until a job is run. The contact sheet runs the picture closures itself, lays
 * the results out in rows, then paints them with their labels.
 */
#include "Art.h"

#include <algorithm>


namespace spritegen {

Art::Art(int w, int h, int ss) : w_(w), h_(h), ss_(ss), big_(w * ss, h * ss) {}

Shape Art::up(const Shape& s) const {
    return artkit::Scale(s, 0.0f, 0.0f, static_cast<float>(ss_), static_cast<float>(ss_));
}

// Only the gradient geometry is scaled, on a copy; it has to grow with the shape or the shading
// would slide off it.
Paint Art::up(const Paint& p) const {
    Paint q = p;
    const float k = static_cast<float>(ss_);
    q.x0 *= k;
    q.y0 *= k;
    q.x1 *= k;
    q.y1 *= k;
    q.radius *= k;
    return q;
}

void Art::fill(const Shape& s, const Paint& p, Blend blend) { artkit::Fill(big_, up(s), up(p), blend); }

void Art::fillOutlined(const Shape& s, const Paint& p, Color ink, float inkWidth) {
    artkit::FillOutlined(big_, up(s), up(p), ink, inkWidth * ss_);
}

void Art::stroke(const Shape& s, float width, const Paint& p, Blend blend) {
    artkit::Stroke(big_, up(s), width * ss_, up(p), blend);
}

void Art::shadow(const Shape& s, float dx, float dy, float blur, Color c) {
    artkit::SoftShadow(big_, up(s), dx * ss_, dy * ss_, blur * ss_, c);
}

void Art::glow(const Shape& s, float spread, float blur, Color c, Blend blend) {
    artkit::Glow(big_, up(s), spread * ss_, blur * ss_, c, blend);
}

// The layer goes on at offset 0, 0 without scaling, so both surfaces need the same size and
// factor, which layer() guarantees.
void Art::draw(const Art& layer, float opacity, Blend blend) {
    artkit::Composite(big_, layer.big_, 0, 0, opacity, blend);
}

Canvas Art::resolve() const { return artkit::Downsample(big_, ss_); }

void AddPng(Jobs& jobs, const std::string& path, std::function<Canvas()> draw) {
    // The closure is kept twice: once inside the encoder and once bare, so the contact sheet can
    // have the pixels without decoding a PNG.
    jobs.push_back({path, [draw] { return artkit::EncodePng(draw()); }, draw});
}

void AddFile(Jobs& jobs, const std::string& path, std::function<std::vector<uint8_t>()> make) {
    // The null draw marks a job without a picture, which the contact sheet skips.
    jobs.push_back({path, std::move(make), nullptr});
}

Canvas DrawContactSheet(const Jobs& jobs) {
    const int width = 1200, margin = 20, labelHeight = 24;
    struct Tile {
        const Job* job;
        Canvas image;
        int x, y, w, h;
    };
    std::vector<Tile> tiles;
    int x = margin, y = margin + 70, rowHeight = 0;
    for (const Job& job : jobs) {
        if (!job.draw) continue;
        Canvas image = job.draw();
        // Full-screen pictures, overlays and backdrops would crowd out the sprites.
        if (image.width * image.height > 150000) continue;
        const int w = image.width, h = image.height;
        // Narrow sprites still get a 130-pixel cell to leave room for the label; a 92-pixel one
        // sits 19 pixels in. Such cells advance x by 150, so seven fit before the eighth, at 1070,
        // wraps.
        const int cell = std::max(w, 130);
        if (x + cell > width - margin) {
            x = margin;
            y += rowHeight + labelHeight + margin;
            rowHeight = 0;
        }
        tiles.push_back({&job, std::move(image), x + (cell - w) / 2, y, w, h});
        x += cell + margin;
        rowHeight = std::max(rowHeight, h);
    }
    // The height is known only once every tile is placed, hence the separate painting pass.
    Canvas sheet(width, y + rowHeight + labelHeight + margin);
    artkit::Clear(sheet, artkit::Rgb(0x251F38));
    const auto font = artkit::LoadFont(artkit::DejaVuPath("DejaVuSans.ttf"));
    const auto bold = artkit::LoadFont(artkit::DejaVuPath("DejaVuSans-Bold.ttf"));
    if (bold)
        artkit::Fill(sheet, artkit::TextShape(*bold, "Beatmire sprites (spritegen)", 34, margin, 54), artkit::palette::Pink);
    for (const Tile& t : tiles) {
        artkit::CompositeScaled(sheet, t.image, static_cast<float>(t.x), static_cast<float>(t.y),
                                static_cast<float>(t.w), static_cast<float>(t.h));
        if (!font) continue;
        // Drops the leading folder; without a slash, npos + 1 wraps to 0 and the whole path is
        // kept.
        const std::string name = t.job->path.substr(t.job->path.find('/') + 1);
        const float size = artkit::FitTextSize(*font, name, 14, 128);
        artkit::Fill(sheet, artkit::TextShapeCentered(*font, name, size, t.x + t.w * 0.5f, t.y + t.h + 14),
                     artkit::Rgb(0xD9D4EE));
    }
    return sheet;
}

}  // namespace spritegen
