/*
 * Supplies plane geometry: trigonometry, vectors, 3 by 3 matrices, transforms and overlap tests.
 * Sine, Cosine and ArcTangent2 are computed here from series in double precision and rounded to
 * float at the end, and rotations and angles are built on them. Matrices are stored row by row and
 * multiply column vectors, so in a product the rightmost factor acts first. Angles are in radians.
 * The overlap tests count touching shapes as hits and fill the optional contact only on a hit.
 */
#include "KEMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Tests both sides of zero because toInverseMatrix passes scale factors, which can be negative.
bool IsZeroLength(float length)
{
    return length > -MathTolerance && length < MathTolerance;
}

Mat3 Translation(const Vec2& offset)
{
    Mat3 t = Mat3::identity();
    t.m[2] = offset.x;
    t.m[5] = offset.y;
    return t;
}

constexpr double PiDouble = 3.14159265358979323846;
constexpr double TwoOverPi = 2.0 / PiDouble;
// pi/2 in two parts: the first has few enough bits that k times it is exact for every quadrant
// count a float angle gives.
constexpr double HalfPiHigh = 1.57079632673412561417e+00;
constexpr double HalfPiLow = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi/4, where the first term left out is below double precision.
double SineSeries(double r)
{
    const double r2 = r * r;
    // Horner's scheme from the r^15 term, whose divisor is 15!, down to the r^3 term; r itself is
    // added last so that the small correction costs it little precision.
    double sum = -1.0 / 1307674368000.0;
    sum = sum * r2 + 1.0 / 6227020800.0;
    sum = sum * r2 - 1.0 / 39916800.0;
    sum = sum * r2 + 1.0 / 362880.0;
    sum = sum * r2 - 1.0 / 5040.0;
    sum = sum * r2 + 1.0 / 120.0;
    sum = sum * r2 - 1.0 / 6.0;
    return r + r * r2 * sum;
}

double CosineSeries(double r)
{
    const double r2 = r * r;
    double sum = 1.0 / 20922789888000.0;
    sum = sum * r2 - 1.0 / 87178291200.0;
    sum = sum * r2 + 1.0 / 479001600.0;
    sum = sum * r2 - 1.0 / 3628800.0;
    sum = sum * r2 + 1.0 / 40320.0;
    sum = sum * r2 - 1.0 / 720.0;
    sum = sum * r2 + 1.0 / 24.0;
    sum = sum * r2 - 0.5;
    return 1.0 + r2 * sum;
}

// The angle less its nearest multiple of pi/2, and that multiple's count modulo 4.
double ReduceAngle(float angle, int* quadrant)
{
    // A negative count still maps to 0 through 3 under the mask that follows: k = -1 gives
    // quadrant 3.
    const double k = std::nearbyint(static_cast<double>(angle) * TwoOverPi);
    *quadrant = static_cast<int>(static_cast<long long>(k) & 3);
    // The high part must go first: it cancels most of the angle, and the low part then corrects
    // the small remainder. Adding the two parts beforehand would round the correction away.
    return (static_cast<double>(angle) - k * HalfPiHigh) - k * HalfPiLow;
}

// atan(t) for t in [0, 1]: halved twice by atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))) to at most
// tan(pi/16), then its series.
double ArcTangentOfFraction(double t)
{
    // Each pass halves the angle, which the factor 4 in the result undoes. The largest input, t =
    // 1, becomes 0.4142 and then 0.1989, small enough for the series to converge quickly.
    for (int i = 0; i < 2; ++i) {
        t = t / (1.0 + std::sqrt(1.0 + t * t));
    }
    const double t2 = t * t;
    double sum = 0.0;
    // The integer division picks the alternating sign: n = 3 gives 1, odd, so -1/3; n = 5 gives 2,
    // even, so +1/5.
    for (int n = 23; n >= 3; n -= 2) {
        sum = sum * t2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
    }
    return 4.0 * (t + t * t2 * sum);
}

}  // namespace

float Sine(float angle)
{
    if (!std::isfinite(angle)) {
        // Infinity less infinity is NaN, and a NaN stays NaN.
        return angle - angle;
    }
    if (angle == 0.0f) {
        return angle;  // keeps the sign of a negative zero
    }
    int quadrant;
    const double r = ReduceAngle(angle, &quadrant);
    // Each quarter turn swaps sine and cosine or flips a sign. For an angle of 2, k is 1 and r is
    // about 0.4292, so entry 1 gives cos(0.4292), about 0.909, which is sin(2).
    const double value[4] = {SineSeries(r), CosineSeries(r), -SineSeries(r), -CosineSeries(r)};
    return static_cast<float>(value[quadrant]);
}

float Cosine(float angle)
{
    if (!std::isfinite(angle)) {
        return angle - angle;
    }
    int quadrant;
    const double r = ReduceAngle(angle, &quadrant);
    const double value[4] = {CosineSeries(r), -SineSeries(r), -CosineSeries(r), SineSeries(r)};
    return static_cast<float>(value[quadrant]);
}

// Solves for the magnitudes in the first quadrant, dividing the smaller by the larger to keep the
// fraction within [0, 1], then mirrors by the signs. For y = 1 and x = -1 the first step gives
// pi/4 and the negative x turns it into 3pi/4.
float ArcTangent2(float y, float x)
{
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    const double a = std::fabs(static_cast<double>(y));
    const double b = std::fabs(static_cast<double>(x));
    double angle;
    // Both zero, like both infinite below, would make the quotient NaN, so these cases get their
    // angle directly.
    if (a == 0.0 && b == 0.0) {
        angle = 0.0;
    } else if (std::isinf(a) && std::isinf(b)) {
        angle = PiDouble / 4.0;
    } else if (a <= b) {
        angle = ArcTangentOfFraction(std::isinf(b) ? 0.0 : a / b);
    } else {
        angle = PiDouble / 2.0 - ArcTangentOfFraction(std::isinf(a) ? 0.0 : b / a);
    }
    // signbit also sees a negative zero, which a comparison with 0 would miss: y = 0 with x = -0
    // gives pi.
    if (std::signbit(x)) {
        angle = PiDouble - angle;
    }
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

Vec2& Vec2::operator+=(const Vec2& b)
{
    x += b.x;
    y += b.y;
    return *this;
}

Vec2& Vec2::operator-=(const Vec2& b)
{
    x -= b.x;
    y -= b.y;
    return *this;
}

float Vec2::length() const
{
    return std::sqrt(x * x + y * y);
}

float Vec2::distance(const Vec2& b) const
{
    float dx = b.x - x;
    float dy = b.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

Vec2 Vec2::normalized() const
{
    float len = length();
    // A vector shorter than the tolerance has no dependable direction and yields the zero vector,
    // so callers can receive a normal of length 0.
    if (IsZeroLength(len)) {
        return Vec2();
    }
    return *this / len;
}

Vec2& Vec2::normalize()
{
    *this = normalized();
    return *this;
}

float Vec2::toAngle() const
{
    float len = length();
    // Compares with exact zero, unlike normalized, so a very short vector still gives its angle.
    if (len == 0.0f) {
        return 0.0f;  // atan2(0, 0), instead of atan2 of 0 / 0
    }
    return ArcTangent2(y / len, x / len);
}

Vec2 Vec2::fromAngle(float angle)
{
    return Vec2(Cosine(angle), Sine(angle));
}

Vec2 Vec2::lerp(const Vec2& a, const Vec2& b, float t)
{
    return a + (b - a) * t;
}

Mat3 Mat3::identity()
{
    Mat3 r;
    r.m[0] = 1.0f;
    r.m[4] = 1.0f;
    r.m[8] = 1.0f;
    return r;
}

Mat3 Mat3::rotation(float angle)
{
    float c = Cosine(angle);
    float s = Sine(angle);
    Mat3 r = identity();
    r.m[0] = c;
    r.m[1] = -s;
    r.m[3] = s;
    r.m[4] = c;
    return r;
}

Mat3 Mat3::operator*(const Mat3& b) const
{
    Mat3 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k) {
                sum += m[row * 3 + k] * b.m[k * 3 + col];
            }
            r.m[row * 3 + col] = sum;
        }
    }
    return r;
}

Vec2 Mat3::transformPoint(const Vec2& p) const
{
    // The point is taken to have a third coordinate of 1, which is what adds m[2] and m[5]; the
    // bottom row is not read.
    return Vec2(m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]);
}

void Concat(Mat3& out, const Mat3& a, const Mat3& b)
{
    // The product is complete before out is written, so out may alias a or b.
    Mat3 product = a * b;
    out = product;
}

// Equals translation times rotation times scale, written out: a point is scaled first, then
// rotated, then moved.
Mat3 Transform::toMatrix() const
{
    float c = Cosine(rotation);
    float s = Sine(rotation);
    Mat3 r = Mat3::identity();
    r.m[0] = c * scale.x;
    r.m[1] = -s * scale.y;
    r.m[2] = position.x;
    r.m[3] = s * scale.x;
    r.m[4] = c * scale.y;
    r.m[5] = position.y;
    return r;
}

Mat3 Transform::toInverseMatrix() const
{
    Mat3 inverseScale = Mat3::identity();
    // If either factor is near zero, neither axis is divided and the scale part stays the
    // identity.
    if (!IsZeroLength(scale.x) && !IsZeroLength(scale.y)) {
        inverseScale.m[0] = 1.0f / scale.x;
        inverseScale.m[4] = 1.0f / scale.y;
    }
    // Undoes toMatrix in reverse order: moves back, rotates back, then divides by the scale.
    return inverseScale * Mat3::rotation(-rotation) * Translation(-position);
}

// Places a child given in this transform's space. With position (10, 0), rotation pi/2 and scale
// 2, a child at (1, 0) is scaled to (2, 0), turned to (0, 2) and lands at (10, 2). Rotations are
// added without wrapping.
Transform Transform::combine(const Transform& child) const
{
    float c = Cosine(rotation);
    float s = Sine(rotation);
    float ux = scale.x * child.position.x;
    float uy = scale.y * child.position.y;
    Vec2 worldPosition(c * ux - s * uy + position.x, s * ux + c * uy + position.y);
    return Transform(worldPosition, Vec2(child.scale.x * scale.x, child.scale.y * scale.y),
                     child.rotation + rotation);
}

// Reverses combine: with that same parent, a world position of (10, 2) gives d = (0, 2), turned
// back to (2, 0) and divided to (1, 0). Both scale factors here are divisors and must be nonzero.
Transform Transform::relativeTo(const Transform& world) const
{
    float c = Cosine(rotation);
    float s = Sine(rotation);
    Vec2 d = world.position - position;
    Vec2 local((c * d.x + s * d.y) / scale.x, (-s * d.x + c * d.y) / scale.y);
    return Transform(local, Vec2(world.scale.x / scale.x, world.scale.y / scale.y),
                     world.rotation - rotation);
}

bool WithinDistance(const Vec2& a, const Vec2& b, float distance)
{
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy <= distance * distance;
}

bool PointInRect(const Vec2& point, const Vec2& centre, float width, float height)
{
    float hw = width / 2.0f;
    float hh = height / 2.0f;
    return centre.x - hw <= point.x && point.x <= centre.x + hw && centre.y - hh <= point.y &&
           point.y <= centre.y + hh;
}

bool PointInRotatedRect(const Vec2& point, const Vec2& centre, float width, float height, float rotation)
{
    // Carries the point into the rectangle's own frame, centred on the origin and unrotated, where
    // plain comparisons with the half sizes suffice.
    Mat3 toLocal = Mat3::rotation(-rotation) * Translation(-centre);
    Vec2 q = toLocal.transformPoint(point);
    float hw = width / 2.0f;
    float hh = height / 2.0f;
    return -hw <= q.x && q.x <= hw && -hh <= q.y && q.y <= hh;
}

bool CircleVsCircle(const Vec2& centreA, float radiusA, const Vec2& centreB, float radiusB, Contact* contact)
{
    float dx = centreA.x - centreB.x;
    float dy = centreA.y - centreB.y;
    float reach = radiusA + radiusB;
    if (dx * dx + dy * dy > reach * reach) {
        return false;
    }
    if (contact != nullptr) {
        // The normal points from A to B. Radius 3 at (0, 0) and radius 2 at (4, 0) give a normal
        // of (1, 0), a depth of 5 - 4 = 1 and a point of (3, 0).
        Vec2 between = centreB - centreA;
        contact->normal = between.normalized();
        contact->depth = reach - between.length();
        contact->point = centreA + contact->normal * radiusA;
    }
    return true;
}

bool RectVsCircle(const Vec2& rectCentre, float width, float height, const Vec2& circleCentre, float radius,
                  Contact* contact)
{
    float hw = width * 0.5f;
    float hh = height * 0.5f;
    // Clamping the circle's centre to the rectangle gives the nearest point of it, which is the
    // centre itself when that lies inside.
    Vec2 closest(std::max(rectCentre.x - hw, std::min(rectCentre.x + hw, circleCentre.x)),
                 std::max(rectCentre.y - hh, std::min(rectCentre.y + hh, circleCentre.y)));
    float dx = closest.x - circleCentre.x;
    float dy = closest.y - circleCentre.y;
    if (dx * dx + dy * dy > radius * radius) {
        return false;
    }
    if (contact == nullptr) {
        return true;
    }
    bool centreInside = rectCentre.x - hw <= circleCentre.x && circleCentre.x <= rectCentre.x + hw &&
                        rectCentre.y - hh <= circleCentre.y && circleCentre.y <= rectCentre.y + hh;
    // With the centre inside, closest equals it and gives no direction, so the normal comes from
    // the nearest face instead.
    if (centreInside) {
        Vec2 d = circleCentre - rectCentre;
        float px = hw - std::fabs(d.x);
        float py = hh - std::fabs(d.y);
        // Push out along the axis of least penetration; a tie chooses y.
        Vec2 normal = py > px ? Vec2(1.0f, 0.0f) : Vec2(0.0f, 1.0f);
        if (normal.x * d.x + normal.y * d.y < 0.0f) {
            normal = -normal;
        }
        contact->normal = normal;
        // The centre must first reach the face and the circle then clear it by its radius. With
        // half sizes 4 and 2 and d = (3, 0), px is 1 and py is 2, so the push is along x by 1 plus
        // the radius.
        contact->depth = std::min(px, py) + radius;
        contact->point = circleCentre;
    } else {
        Vec2 outward = circleCentre - closest;
        contact->point = closest;
        contact->normal = outward.normalized();
        contact->depth = radius - outward.length();
    }
    return true;
}

// A NaN fails both comparisons and is returned unchanged.
float ClampToRange(float value, float lo, float hi)
{
    if (lo > value) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}
