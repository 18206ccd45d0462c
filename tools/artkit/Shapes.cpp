// Signed distance shapes and their combinations.
#include "Artkit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artkit {

namespace {

// Beyond this distance from its box a complex shape may answer with a lower bound.
constexpr float ExactReach = 64.0f;

// The squares are summed in plain float, so inputs are expected to be of canvas size, where
// nothing overflows.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from p to the box, zero inside it.
float BoxDistance(const Shape& s, float x, float y) {
    // At most one of the two differences is positive on an axis, so the maximum picks the side
    // that was overshot. For a box from 0 to 10 on both axes, the point (-3, 14) gives dx 3, dy 4
    // and a distance of 5.
    const float dx = std::max({s.minX - x, 0.0f, x - s.maxX});
    const float dy = std::max({s.minY - y, 0.0f, y - s.maxY});
    return Length(dx, dy);
}

// Projects the point onto the segment's line and clamps the position to the ends. For (0,0)-(10,0)
// and the point (13,4), t is 1.3, clamps to 1, and the answer is 5, measured from the end (10,0).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero here; t = 0 makes it a single point at a.
    float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Length(px - (ax + dx * t), py - (ay + dy * t));
}

// The caller has to supply a box that encloses the shape, because Union skips parts and Contours
// and Polyline answer far points by box distance alone. Contours, Polyline and the list Union pass
// nullptr and set the distance afterwards.
Shape Make(float minX, float minY, float maxX, float maxY, std::function<float(float, float)> f) {
    Shape s;
    s.minX = minX;
    s.minY = minY;
    s.maxX = maxX;
    s.maxY = maxY;
    s.distance = std::move(f);
    return s;
}

// Bounding box of points, grown by pad.
void PointsBox(const std::vector<Point>& pts, float pad, float& x0, float& y0, float& x1,
               float& y1) {
    // Starting from inverted extremes lets the first point replace all four values. An empty list
    // would leave the box inverted, so both callers return before this when they have no points.
    x0 = y0 = std::numeric_limits<float>::max();
    x1 = y1 = -std::numeric_limits<float>::max();
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    x0 -= pad;
    y0 -= pad;
    x1 += pad;
    y1 += pad;
}

// Contours stores only loops of three or more points here. The closing edge is implied, so the
// first point need not be repeated at the end.
struct ContourSet {
    std::vector<std::vector<Point>> contours;
};

// Exact distance to the edges of closed contours, negative where the non-zero winding
// number says the point is inside.
float ContourDistance(const ContourSet& set, float px, float py) {
    float best = std::numeric_limits<float>::max();
    int winding = 0;
    for (const auto& c : set.contours) {
        const size_t n = c.size();
        for (size_t i = 0; i < n; ++i) {
            const Point& a = c[i];
            // The modulo joins the last point back to the first, which closes the contour.
            const Point& b = c[(i + 1) % n];
            // The gap to the segment's box bounds its distance from below; a segment whose box
            // is no nearer than the best so far cannot change the answer.
            const float gapX = std::max({std::min(a.x, b.x) - px, px - std::max(a.x, b.x), 0.0f});
            const float gapY = std::max({std::min(a.y, b.y) - py, py - std::max(a.y, b.y), 0.0f});
            if (std::max(gapX, gapY) < best) best = std::min(best, SegmentDistance(px, py, a.x, a.y, b.x, b.y));
            // Counts edges crossing the horizontal line through the point on its larger-x side, up
            // as +1 and down as -1. In the square (0,0),(4,0),(4,4),(0,4), the point (1,2) counts
            // only the edge at x = 4, so winding is 1 and the result is -1. One end is tested with
            // <= and the other with >, so a vertex shared by two edges isn't counted twice. This
            // must run even for edges whose distance was skipped above.
            if (a.y <= py) {
                if (b.y > py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) > 0) ++winding;
            } else if (b.y <= py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) < 0) {
                --winding;
            }
        }
    }
    // Any non-zero total is inside, so a hole needs a contour running the opposite way to the one
    // around it.
    return winding != 0 ? -best : best;
}

}  // namespace

Shape Circle(float cx, float cy, float r) {
    return Make(cx - r, cy - r, cx + r, cy + r,
                [=](float x, float y) { return Length(x - cx, y - cy) - r; });
}

// Distance from (px, py) to the ellipse with semi-axes a and b about the origin: the nearest
// point is found by a few steps of a curvature-guided iteration, accurate to a small fraction
// of a pixel at the sizes drawn here.
static float EllipseDistance(float px, float py, float a, float b) {
    // The ellipse is symmetric about both axes, so the search runs in the first quadrant only and
    // starts at 45 degrees.
    const float x = std::fabs(px), y = std::fabs(py);
    float tx = 0.70710678f, ty = 0.70710678f;
    for (int i = 0; i < 4; ++i) {
        // (ex, ey) is the centre of curvature at the current guess. The ellipse is treated as a
        // circle around it, and the guess moves to where the ray from that centre through the
        // point meets this circle.
        const float ex = (a * a - b * b) * tx * tx * tx / a;
        const float ey = (b * b - a * a) * ty * ty * ty / b;
        const float rx = a * tx - ex, ry = b * ty - ey;
        const float qx = x - ex, qy = y - ey;
        const float r = Length(rx, ry), q = Length(qx, qy);
        // The point sits on the centre of curvature, so there is no direction to follow and the
        // current guess is kept. For a circle this happens at its centre, where the guess is
        // already at distance a.
        if (q <= 0.0f) break;
        tx = std::clamp((qx * r / q + ex) / a, 0.0f, 1.0f);
        ty = std::clamp((qy * r / q + ey) / b, 0.0f, 1.0f);
        // Clamping can take (tx, ty) off the unit circle; rescaling makes it a valid cosine and
        // sine pair again for the next step.
        const float t = Length(tx, ty);
        tx /= t;
        ty /= t;
    }
    const float d = Length(x - a * tx, y - b * ty);
    return (x * x) / (a * a) + (y * y) / (b * b) < 1.0f ? -d : d;
}

Shape Ellipse(float cx, float cy, float rx, float ry, float rotation) {
    const float c = std::cos(rotation), s = std::sin(rotation);
    // A square of the larger radius holds the ellipse at any rotation, at the price of a looser
    // box.
    const float ext = std::max(rx, ry);
    return Make(cx - ext, cy - ext, cx + ext, cy + ext, [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        // Turns the sample by minus the rotation into the ellipse's own axes. At a quarter turn
        // the offset (0, 1) becomes (1, 0).
        return EllipseDistance(dx * c + dy * s, -dx * s + dy * c, rx, ry);
    });
}

Shape RoundRect(float cx, float cy, float w, float h, float radius, float rotation) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    // A radius above half the shorter side is cut to that half, which gives a pill or a circle.
    // Width and height must not be negative, since std::clamp needs its upper bound to be at least
    // the lower.
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Half the diagonal reaches the corners at any rotation.
    const float ext = Length(hw, hh);
    return Make(cx - ext, cy - ext, cx + ext, cy + ext, [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float lx = std::fabs(dx * c + dy * s), ly = std::fabs(-dx * s + dy * c);
        // Measures from the inner rectangle, shrunk by r, then takes r off. With w 10, h 6 and r
        // 1, the local point (7, 0) gives qx 3, qy -2 and a distance of 2. At the centre qx is -4
        // and qy -2, so only the second term counts and the result is -3.
        const float qx = lx - (hw - r), qy = ly - (hh - r);
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

Shape RoundRectXYWH(float x, float y, float w, float h, float radius) {
    return RoundRect(x + w * 0.5f, y + h * 0.5f, w, h, radius);
}

Shape Polygon(std::vector<Point> points) { return Contours({std::move(points)}); }

// Loops of fewer than three points enclose nothing and are dropped; if none remain the result is
// an empty shape. The points are held through a shared pointer, so copying the shape's distance
// function doesn't copy them.
Shape Contours(std::vector<std::vector<Point>> contours) {
    auto set = std::make_shared<ContourSet>();
    std::vector<Point> all;
    for (auto& c : contours) {
        if (c.size() < 3) continue;
        // The copy has to come before the move on the next line, which empties c.
        all.insert(all.end(), c.begin(), c.end());
        set->contours.push_back(std::move(c));
    }
    if (all.empty()) return Shape{};
    float x0, y0, x1, y1;
    PointsBox(all, 0.0f, x0, y0, x1, y1);
    Shape s = Make(x0, y0, x1, y1, nullptr);
    // The lambda keeps its own copy of the box. Wrappers such as Translate map the sample back to
    // these coordinates first, so the copy still fits.
    const Shape box = s;
    s.distance = [set, box](float x, float y) {
        const float far = BoxDistance(box, x, y);
        if (far > ExactReach) return far;
        return ContourDistance(*set, x, y);
    };
    return s;
}

// Distance to the centre line less half the width gives round ends, which is why the box grows by
// r on all sides.
Shape Line(float x0, float y0, float x1, float y1, float width) {
    const float r = width * 0.5f;
    return Make(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r,
                std::max(y0, y1) + r,
                [=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - r; });
}

// Joints and ends come out round. A single point skips the segment loop and gives a disc of the
// line's width.
Shape Polyline(std::vector<Point> points, float width) {
    if (points.empty()) return Shape{};
    const float r = width * 0.5f;
    float x0, y0, x1, y1;
    PointsBox(points, r, x0, y0, x1, y1);
    auto pts = std::make_shared<std::vector<Point>>(std::move(points));
    Shape s = Make(x0, y0, x1, y1, nullptr);
    const Shape box = s;
    s.distance = [pts, r, box](float x, float y) {
        const float far = BoxDistance(box, x, y);
        if (far > ExactReach) return far;
        const auto& p = *pts;
        float best = Length(x - p[0].x, y - p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            best = std::min(best, SegmentDistance(x, y, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y));
        return best - r;
    };
    return s;
}

// Samples the cubic at even steps of t and returns both ends, so 4 segments give 5 points. At the
// middle one the weights are 0.125, 0.375, 0.375 and 0.125. A count below 1 is raised to 1, which
// also avoids dividing by zero.
std::vector<Point> BezierPoints(Point p0, Point p1, Point p2, Point p3, int segments) {
    std::vector<Point> out;
    segments = std::max(1, segments);
    out.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments, u = 1.0f - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                       a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return out;
}

Shape Bezier(Point p0, Point p1, Point p2, Point p3, float width, int segments) {
    return Polyline(BezierPoints(p0, p1, p2, p3, segments), width);
}

Shape Ring(float cx, float cy, float r, float width) { return Outline(Circle(cx, cy, r), width); }

Shape Arc(float cx, float cy, float r, float a0, float a1, float width) {
    // About one segment for every two units of arc length, and at least four. A quarter turn at
    // radius 40 is 62.8 long and gets 31. The angles are in radians, and a1 may be below a0.
    const int segments = std::max(4, static_cast<int>(std::fabs(a1 - a0) * r / 2.0f));
    std::vector<Point> pts;
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * i / segments;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return Polyline(std::move(pts), width);
}

// Outer and inner corners alternate, starting at the top since y grows downwards. Five points give
// ten corners, 36 degrees apart. Fewer than two points leave too few corners, and Contours returns
// an empty shape.
Shape Star(float cx, float cy, float outerR, float innerR, int points) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -Pi / 2 + Pi * i / points;
        const float r = (i % 2 == 0) ? outerR : innerR;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return Polygon(std::move(pts));
}

// The nearer shape wins, so the minimum is negative wherever either one is. Both distance
// functions are copied, so the result doesn't need a and b to stay alive.
Shape Union(const Shape& a, const Shape& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    auto fa = a.distance, fb = b.distance;
    return Make(std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                std::max(a.maxY, b.maxY), [fa, fb](float x, float y) { return std::min(fa(x, y), fb(x, y)); });
}

Shape Union(const std::vector<Shape>& shapes) {
    std::vector<Shape> parts;
    // Empty shapes are left out so that they neither stretch the box nor get asked for a distance.
    for (const Shape& s : shapes)
        if (!s.Empty()) parts.push_back(s);
    if (parts.empty()) return Shape{};
    Shape out = Make(parts[0].minX, parts[0].minY, parts[0].maxX, parts[0].maxY, nullptr);
    for (const Shape& s : parts) {
        out.minX = std::min(out.minX, s.minX);
        out.minY = std::min(out.minY, s.minY);
        out.maxX = std::max(out.maxX, s.maxX);
        out.maxY = std::max(out.maxY, s.maxY);
    }
    // Moves the parts away, so the box has to be complete by now.
    auto list = std::make_shared<std::vector<Shape>>(std::move(parts));
    out.distance = [list](float x, float y) {
        float best = std::numeric_limits<float>::max();
        for (const Shape& s : *list) {
            // A part whose box is already farther than the best answer cannot win.
            if (BoxDistance(s, x, y) >= best) continue;
            best = std::min(best, s.distance(x, y));
        }
        return best;
    };
    return out;
}

// A point is inside only when both distances are negative, hence the maximum.
Shape Intersect(const Shape& a, const Shape& b) {
    if (a.Empty() || b.Empty()) return Shape{};
    auto fa = a.distance, fb = b.distance;
    const float x0 = std::max(a.minX, b.minX), y0 = std::max(a.minY, b.minY);
    // Boxes that don't overlap would give an inverted result. With x from 0 to 10 and from 20 to
    // 30, x0 is 20 and x1 is raised from 10 to 20, leaving a box of no width.
    const float x1 = std::max(x0, std::min(a.maxX, b.maxX)), y1 = std::max(y0, std::min(a.maxY, b.maxY));
    return Make(x0, y0, x1, y1, [fa, fb](float x, float y) { return std::max(fa(x, y), fb(x, y)); });
}

Shape Subtract(const Shape& a, const Shape& b) {
    if (a.Empty()) return Shape{};
    if (b.Empty()) return a;
    auto fa = a.distance, fb = b.distance;
    // Negating b's distance swaps its inside and outside, so this is a intersected with everything
    // but b. Cutting can't enlarge a, so its box still holds.
    return Make(a.minX, a.minY, a.maxX, a.maxY,
                [fa, fb](float x, float y) { return std::max(fa(x, y), -fb(x, y)); });
}

Shape Offset(const Shape& s, float amount) {
    if (s.Empty()) return s;
    auto f = s.distance;
    // A negative amount shrinks the shape but leaves the box as it was, which is larger than
    // needed but still encloses it.
    const float grow = std::max(0.0f, amount);
    return Make(s.minX - grow, s.minY - grow, s.maxX + grow, s.maxY + grow,
                [f, amount](float x, float y) { return f(x, y) - amount; });
}

// The absolute value makes both sides of the edge positive, so the band is centred on the edge
// with half the width on each side. That is why the box grows by h only.
Shape Outline(const Shape& s, float width) {
    if (s.Empty()) return s;
    auto f = s.distance;
    const float h = width * 0.5f;
    return Make(s.minX - h, s.minY - h, s.maxX + h, s.maxY + h,
                [f, h](float x, float y) { return std::fabs(f(x, y)) - h; });
}

Shape Translate(const Shape& s, float dx, float dy) {
    if (s.Empty()) return s;
    auto f = s.distance;
    // The box moves forward while the sample moves back, so the original function is asked in its
    // own coordinates.
    return Make(s.minX + dx, s.minY + dy, s.maxX + dx, s.maxY + dy,
                [f, dx, dy](float x, float y) { return f(x - dx, y - dy); });
}

Shape Rotate(const Shape& s, float cx, float cy, float angle) {
    if (s.Empty()) return s;
    auto f = s.distance;
    const float c = std::cos(angle), sn = std::sin(angle);
    // The turned box's corners bound the turned shape.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    const float xs[2] = {s.minX, s.maxX}, ys[2] = {s.minY, s.maxY};
    for (float px : xs) {
        for (float py : ys) {
            const float rx = cx + (px - cx) * c - (py - cy) * sn;
            const float ry = cy + (px - cx) * sn + (py - cy) * c;
            x0 = std::min(x0, rx);
            y0 = std::min(y0, ry);
            x1 = std::max(x1, rx);
            y1 = std::max(y1, ry);
        }
    }
    return Make(x0, y0, x1, y1, [f, cx, cy, c, sn](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        // The inverse of the turn applied to the corners above. With a quarter turn about the
        // origin the corner (2, 0) goes to (0, 2), and sampling at (0, 2) asks f at (2, 0).
        return f(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    });
}

// A zero factor would flatten the shape and divide by zero in the sampling, so it yields an empty
// shape. Negative factors mirror it.
Shape Scale(const Shape& s, float cx, float cy, float sx, float sy) {
    if (s.Empty() || sx == 0.0f || sy == 0.0f) return Shape{};
    auto f = s.distance;
    // Distances stretch by different amounts along each axis when the factors differ. Using the
    // smaller one, 2 for factors 2 and 3, keeps the result from exceeding the true distance.
    const float k = std::min(std::fabs(sx), std::fabs(sy));
    const float ax = cx + (s.minX - cx) * sx, bx = cx + (s.maxX - cx) * sx;
    const float ay = cy + (s.minY - cy) * sy, by = cy + (s.maxY - cy) * sy;
    // A negative factor swaps the two edges, so they are sorted again.
    return Make(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by),
                [f, cx, cy, sx, sy, k](float x, float y) {
                    return f(cx + (x - cx) / sx, cy + (y - cy) / sy) * k;
                });
}

}  // namespace artkit
