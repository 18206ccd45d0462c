/*
 * Checks the vector, matrix, transform, collision and trigonometry functions against values worked
 * out by hand or by the C library. ExpectVec and ExpectMat compare element by element within an
 * absolute tolerance, which callers widen for large coordinates. The transform tests also check
 * functions against each other, such as a matrix with its inverse and relativeTo with combine. The
 * trigonometry tests at the end compare with long double results over many generated angles and
 * then pin down the special values.
 */
#include "KEMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectVec(const Vec2& v, float x, float y, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
}

void ExpectMat(const Mat3& a, const Mat3& b, float eps = 1e-5f)
{
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
    }
}

TEST(Vec2Test, NormalizedTreatsTinyLengthsAsZero)
{
    ExpectVec(Vec2(0, 0).normalized(), 0, 0);
    // The length is not zero, yet the result is the zero vector: dividing by so small a length
    // would blow rounding noise up into a direction.
    ExpectVec(Vec2(5e-6f, 0).normalized(), 0, 0);
    ExpectVec(Vec2(3, 4).normalized(), 0.6f, 0.8f);
    Vec2 v(0, -2);
    v.normalize();
    ExpectVec(v, 0, -1);
}

TEST(Vec2Test, ToAngleCoversTheQuadrantsAndTheZeroVector)
{
    EXPECT_NEAR(Vec2(0, 1).toAngle(), Pi / 2, 1e-6f);
    EXPECT_NEAR(Vec2(-1, 0).toAngle(), Pi, 1e-6f);
    EXPECT_NEAR(Vec2(0, -3).toAngle(), -Pi / 2, 1e-6f);
    EXPECT_EQ(Vec2(0, 0).toAngle(), 0.0f);
    ExpectVec(Vec2::fromAngle(Pi / 2), 0, 1);
}

TEST(Vec2Test, ArithmeticAndLerp)
{
    Vec2 a(1, 2);
    // The operator has to return its left operand itself and not a copy. a then carries on through
    // the next lines: (3, 5), then (2, 4).
    Vec2& same = (a += Vec2(2, 3));
    EXPECT_EQ(&same, &a);
    ExpectVec(a, 3, 5);
    a -= Vec2(1, 1);
    ExpectVec(a, 2, 4);
    ExpectVec(-a, -2, -4);
    ExpectVec(a * 0.5f, 1, 2);
    ExpectVec(a / 4.0f, 0.5f, 1);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5.0f);
    // t is not clamped.
    ExpectVec(Vec2::lerp(Vec2(1, 1), Vec2(160, 160), 2.0f), 319, 319);
}

TEST(Mat3Test, RotationIsCounterClockwise)
{
    ExpectVec(Mat3::rotation(Pi / 2).transformPoint(Vec2(1, 0)), 0, 1);
}

TEST(Mat3Test, ProductAppliesTheRightFactorFirst)
{
    Transform moveOnly(Vec2(10, 0), Vec2(1, 1), 0);
    // (1, 0) turns to (0, 1) and then moves to (10, 1). The other order would move it to (11, 0)
    // first and turn that into (0, 11).
    Mat3 turnThenMove = moveOnly.toMatrix() * Mat3::rotation(Pi / 2);
    ExpectVec(turnThenMove.transformPoint(Vec2(1, 0)), 10, 1);
}

TEST(Mat3Test, ConcatMayWriteIntoEitherFactor)
{
    Mat3 m = Transform(Vec2(3, -2), Vec2(2, 5), 0.7f).toMatrix();
    Mat3 n = Transform(Vec2(-1, 4), Vec2(0.5f, 3), -1.2f).toMatrix();
    Mat3 expected = m * n;

    Mat3 intoFirst = m;
    // The output is also an input here. Elements written early are still needed for later ones, so
    // a product stored straight into the output would come out wrong.
    Concat(intoFirst, intoFirst, n);
    ExpectMat(intoFirst, expected);

    Mat3 intoSecond = n;
    Concat(intoSecond, m, intoSecond);
    ExpectMat(intoSecond, expected);
}

TEST(TransformTest, MatrixIsTranslationRotationScale)
{
    Transform t(Vec2(5, 7), Vec2(2, 4), Pi / 2);
    // The unit square's corner (0.5, 0.5) is scaled to (1, 2), turned to (-2, 1), then moved.
    ExpectVec(t.toMatrix().transformPoint(Vec2(0.5f, 0.5f)), 3, 8);
    ExpectMat(t.toInverseMatrix() * t.toMatrix(), Mat3::identity());
}

TEST(TransformTest, InverseLeavesOutAZeroScale)
{
    Transform t(Vec2(10, 20), Vec2(0, 5), 0);
    Mat3 inverse = t.toInverseMatrix();
    for (float element : inverse.m) {
        EXPECT_TRUE(std::isfinite(element));
    }
    // The point is moved back by (10, 20) to (3, 4). A y of 4 and not 0.8 shows that a zero on one
    // axis drops the whole scale, the 5 on the other axis included.
    ExpectVec(inverse.transformPoint(Vec2(13, 24)), 3, 4);
}

TEST(TransformTest, RelativeToUndoesCombine)
{
    Transform parent(Vec2(100, -50), Vec2(60, 40), 0.9f);
    Transform world(Vec2(130, -10), Vec2(30, 80), 2.0f);
    Transform local = parent.relativeTo(world);
    Transform back = parent.combine(local);
    // Floats near 130 are about 1.5e-5 apart, wider than the default tolerance of 1e-5, which
    // would in effect demand an exact match.
    ExpectVec(back.position, 130, -10, 1e-3f);
    ExpectVec(back.scale, 30, 80, 1e-4f);
    EXPECT_NEAR(back.rotation, 2.0f, 1e-6f);
    // combine places a child the way the parent's matrix maps its position.
    ExpectVec(parent.toMatrix().transformPoint(local.position), 130, -10, 1e-3f);
}

TEST(GeometryTest, BoundariesCountAsInside)
{
    // The rectangle is given by its centre and full sides, so it covers x from 5 to 15 and y from
    // -2 to 2.
    EXPECT_TRUE(PointInRect(Vec2(15, 0), Vec2(10, 0), 10, 4));
    EXPECT_FALSE(PointInRect(Vec2(15.001f, 0), Vec2(10, 0), 10, 4));
    EXPECT_TRUE(PointInRect(Vec2(10, -2), Vec2(10, 0), 10, 4));
    EXPECT_TRUE(WithinDistance(Vec2(0, 0), Vec2(3, 4), 5));
    EXPECT_FALSE(WithinDistance(Vec2(0, 0), Vec2(3, 4), 4.999f));
}

TEST(GeometryTest, RotatedRectTurnsThePointIntoTheRectFrame)
{
    // A 10 x 2 bar turned upright covers (0, 4) and no longer (4, 0).
    EXPECT_TRUE(PointInRotatedRect(Vec2(0, 4), Vec2(0, 0), 10, 2, Pi / 2));
    EXPECT_FALSE(PointInRotatedRect(Vec2(4, 0), Vec2(0, 0), 10, 2, Pi / 2));
    EXPECT_TRUE(PointInRotatedRect(Vec2(24, 0), Vec2(20, 0), 10, 2, 0));
}

TEST(GeometryTest, CirclesThatJustTouchCollideWithDepthZero)
{
    Contact contact;
    // The distance of 5 equals the radii 2 + 3. The normal points from the first circle to the
    // second, and the contact point lies on the edge of the first, at 2 along that normal.
    ASSERT_TRUE(CircleVsCircle(Vec2(0, 0), 2, Vec2(5, 0), 3, &contact));
    EXPECT_NEAR(contact.depth, 0.0f, 1e-6f);
    ExpectVec(contact.normal, 1, 0);
    ExpectVec(contact.point, 2, 0);
    EXPECT_FALSE(CircleVsCircle(Vec2(0, 0), 2, Vec2(5.01f, 0), 3));
}

TEST(GeometryTest, CirclesOnTheSameCentreHaveAZeroNormal)
{
    Contact contact;
    ASSERT_TRUE(CircleVsCircle(Vec2(1, 1), 2, Vec2(1, 1), 3, &contact));
    // Equal centres give no direction, and dividing by the distance of 0 would give NaN. The
    // normal stays zero, the depth is the full 2 + 3, and the point is the shared centre.
    ExpectVec(contact.normal, 0, 0);
    EXPECT_FLOAT_EQ(contact.depth, 5.0f);
    ExpectVec(contact.point, 1, 1);
}

TEST(GeometryTest, RectVsCircleContacts)
{
    struct Case {
        const char* what;
        Vec2 rectCentre;
        float width, height;
        Vec2 circle;
        float radius;
        bool hit;
        Vec2 normal;
        float depth;
        Vec2 point;
    };
    // With the circle's centre inside, the depth is the way out through the nearest side plus the
    // radius: from -3 that is 5 - 3 + 1 = 3, and the point is the circle's centre. With it
    // outside, the point is the nearest one on the rectangle and the depth is the radius minus the
    // distance to it: from (8, 9) to (5, 5) that is 5 - 5 = 0, which still counts as a hit.
    const Case cases[] = {
        {"square, centre on centre: tie picks y", {0, 0}, 10, 10, {0, 0}, 1, true, {0, 1}, 6, {0, 0}},
        {"wide rect: y penetration is smaller", {0, 0}, 20, 10, {0, 0}, 1, true, {0, 1}, 6, {0, 0}},
        {"tall rect: x penetration is smaller", {0, 0}, 10, 20, {0, 0}, 1, true, {1, 0}, 6, {0, 0}},
        {"inside, left of centre: normal flips", {0, 0}, 10, 20, {-3, 0}, 1, true, {-1, 0}, 3, {-3, 0}},
        {"inside, below centre", {0, 0}, 20, 10, {0, -4}, 2, true, {0, -1}, 3, {0, -4}},
        {"outside, right edge", {0, 0}, 10, 10, {6, 0}, 2, true, {1, 0}, 1, {5, 0}},
        {"outside, near a corner", {0, 0}, 10, 10, {8, 9}, 5, true, {0.6f, 0.8f}, 0, {5, 5}},
        {"outside, out of reach", {0, 0}, 10, 10, {8, 9}, 4.99f, false, {0, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Contact contact;
        ASSERT_EQ(RectVsCircle(c.rectCentre, c.width, c.height, c.circle, c.radius, &contact), c.hit);
        // The contact may be left out, and the answer must not depend on it.
        EXPECT_EQ(RectVsCircle(c.rectCentre, c.width, c.height, c.circle, c.radius), c.hit);
        // After a miss the contact is not examined; the values in the last row are fillers.
        if (c.hit) {
            ExpectVec(contact.normal, c.normal.x, c.normal.y);
            EXPECT_NEAR(contact.depth, c.depth, 1e-5f);
            ExpectVec(contact.point, c.point.x, c.point.y);
        }
    }
}

TEST(GeometryTest, ClampToRange)
{
    EXPECT_EQ(ClampToRange(-1, 0, 10), 0);
    EXPECT_EQ(ClampToRange(11, 0, 10), 10);
    EXPECT_EQ(ClampToRange(5, 0, 10), 5);
    // lo wins over hi when the range is inverted.
    EXPECT_EQ(ClampToRange(5, 8, 2), 8);
}

}  // namespace

namespace {

// Within one unit in the last place of the exact value, taken from the C library in long double.
void ExpectWithinAnUlp(float got, long double exact, const char* what, float at)
{
    const float nearest = static_cast<float>(exact);
    // The gap from the nearest float to the next one away from zero, for instance 2^-23 at 1.
    // Taking the absolute value first keeps it positive for negative results.
    const float ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    EXPECT_LE(std::fabs(static_cast<long double>(got) - exact), static_cast<long double>(ulp))
        << what << " at " << at << ": " << got << " against " << static_cast<double>(exact);
}

TEST(TrigonometryTest, StaysWithinAnUlpOverEveryRangeTheGameUses)
{
    // The fixed seed makes each run test the same angles, so a failure can be repeated. The
    // generator relies on 32-bit unsigned arithmetic wrapping around.
    uint32_t state = 99u;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        // Angles of a few turns, the orbit's wound-up angles, and tiny ones.
        const float scale = i % 3 == 0 ? 1e-4f : (i % 3 == 1 ? 8.0f : 2000.0f);
        // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1, exact
        // in a float. Shifted and scaled, it covers half of scale to either side of zero: 5e-5, 4
        // or 1000.
        const float x = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * scale;
        const float y = (static_cast<float>((state * 69069u) >> 8) / 16777216.0f - 0.5f) * scale;
        ExpectWithinAnUlp(Sine(x), std::sin(static_cast<long double>(x)), "Sine", x);
        ExpectWithinAnUlp(Cosine(x), std::cos(static_cast<long double>(x)), "Cosine", x);
        ExpectWithinAnUlp(ArcTangent2(y, x),
                          std::atan2(static_cast<long double>(y), static_cast<long double>(x)), "ArcTangent2",
                          x);
        // Stops at the first bad sample instead of printing up to 600,000 messages.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(TrigonometryTest, ExactValuesSignsAndEdges)
{
    const float pi = 3.14159265358979f;
    struct Case {
        float got;
        float expected;
    };
    // The last two cases follow the C library's atan2: a finite y over an infinite x gives 0, and
    // two positive infinities count as equal and give a quarter of pi.
    const Case cases[] = {
        {Sine(0.0f), 0.0f},
        {Cosine(0.0f), 1.0f},
        {Sine(pi / 2.0f), 1.0f},
        {Cosine(pi), -1.0f},
        {ArcTangent2(0.0f, 0.0f), 0.0f},
        {ArcTangent2(0.0f, -1.0f), pi},
        {ArcTangent2(1.0f, 0.0f), pi / 2.0f},
        {ArcTangent2(-1.0f, 0.0f), -pi / 2.0f},
        {ArcTangent2(1.0f, 1.0f), pi / 4.0f},
        {ArcTangent2(-1.0f, -1.0f), -3.0f * pi / 4.0f},
        {ArcTangent2(1.0f, INFINITY), 0.0f},
        {ArcTangent2(INFINITY, INFINITY), pi / 4.0f},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_FLOAT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    }
    // EXPECT_FLOAT_EQ takes 0 and -0 as equal, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(Sine(-0.0f)));
    // NaN compares unequal even to itself, so these results cannot go into the table above.
    EXPECT_TRUE(std::isnan(Sine(INFINITY)));
    EXPECT_TRUE(std::isnan(Cosine(NAN)));
    EXPECT_TRUE(std::isnan(ArcTangent2(NAN, 1.0f)));
}

}  // namespace
