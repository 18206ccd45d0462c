/*
 * Shapes are given in output pixels and enlarged by ss_ onto big_, which resolve() then shrinks by
 * the same factor. Later calls work on what earlier ones left in big_. The job helpers only queue
 * work; the bytes are made when a job runs.
 */
#include "art.h"


namespace spritegen {

Art::Art(int w, int h, int ss) : w_(w), h_(h), ss_(ss), big_(w * ss, h * ss) {}

Shape Art::up(const Shape& s) const {
    return artkit::Scale(s, 0.0f, 0.0f, static_cast<float>(ss_), static_cast<float>(ss_));
}

// Positions and radius must grow with the shape to stay aligned: with ss_ 4, x1 = 10 becomes 40.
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

// Both canvases are already enlarged, so the layer needs the same ss_ to line up.
void Art::draw(const Art& layer, float opacity, Blend blend) {
    artkit::Composite(big_, layer.big_, 0, 0, opacity, blend);
}

Canvas Art::resolve() const { return artkit::Downsample(big_, ss_); }

// main runs jobs on several threads, so draw must not change state shared with other jobs.
void AddPng(Jobs& jobs, const std::string& path, std::function<Canvas()> draw) {
    jobs.push_back({path, [draw = std::move(draw)] { return artkit::EncodePng(draw()); }});
}

// An empty result from make counts as a failed write in main.
void AddFile(Jobs& jobs, const std::string& path, std::function<std::vector<uint8_t>()> make) {
    jobs.push_back({path, std::move(make)});
}

}  // namespace spritegen
