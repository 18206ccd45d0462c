#pragma once
// 2D math of the engine and the game: vectors, affine matrices, transforms and overlap tests.
// Single-precision floats; angles in radians, counter-clockwise positive, in a y-up world.

// A length below this (strictly, in absolute value) counts as zero.
constexpr float MathTolerance = 1e-5f;

constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2() = default;
    Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static Vec2 zero() { return Vec2(); }
    void set(float xValue, float yValue)
    {
        x = xValue;
        y = yValue;
    }

    Vec2 operator+(const Vec2& b) const { return Vec2(x + b.x, y + b.y); }
    Vec2 operator-(const Vec2& b) const { return Vec2(x - b.x, y - b.y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    // Dividing by zero is the caller's affair.
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2& operator+=(const Vec2& b);
    Vec2& operator-=(const Vec2& b);

    float length() const;
    float distance(const Vec2& b) const;
    // The unit vector in this direction, or (0, 0) when the length is zero within the tolerance.
    Vec2 normalized() const;
    Vec2& normalize();
    // atan2 of the direction, in [-pi, pi]; 0 for the zero vector.
    float toAngle() const;

    static Vec2 fromAngle(float angle);
    // a + (b - a) * t per component; t is not clamped.
    static Vec2 lerp(const Vec2& a, const Vec2& b, float t);
};

// Nine floats stored row by row (m[0] m[1] m[2] / m[3] m[4] m[5] / m[6] m[7] m[8]), acting on
// column vectors: the translation sits in m[2] and m[5].
struct Mat3 {
    float m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};

    static Mat3 identity();
    // Counter-clockwise for a positive angle.
    static Mat3 rotation(float angle);

    // Applying A * B to a point applies B first, then A.
    Mat3 operator*(const Mat3& b) const;
    Vec2 transformPoint(const Vec2& p) const;
};

// out = a * b; out may be the same object as a or b.
void Concat(Mat3& out, const Mat3& a, const Mat3& b);

// Position, full width and height, rotation: the placement of every object.
struct Transform {
    Vec2 position;
    Vec2 scale = Vec2(1.0f, 1.0f);
    float rotation = 0.0f;

    Transform() = default;
    Transform(const Vec2& positionValue, const Vec2& scaleValue, float rotationValue)
        : position(positionValue), scale(scaleValue), rotation(rotationValue)
    {
    }

    // Translation * rotation * scale: local unit-square coordinates to world.
    Mat3 toMatrix() const;
    // World to local. A scale with a zero component (within the tolerance) is left out entirely.
    Mat3 toInverseMatrix() const;
    // child, given in this transform's frame, brought to world.
    Transform combine(const Transform& child) const;
    // The inverse of combine: world expressed in this frame. This scale must not be zero.
    Transform relativeTo(const Transform& world) const;
};

// Filled by the circle tests on a hit; the normal points from the first shape to the second.
struct Contact {
    Vec2 point;
    Vec2 normal;
    float depth = 0.0f;
};

// Every boundary counts as inside.
bool WithinDistance(const Vec2& a, const Vec2& b, float distance);
bool PointInRect(const Vec2& point, const Vec2& centre, float width, float height);
bool PointInRotatedRect(const Vec2& point, const Vec2& centre, float width, float height, float rotation);
bool CircleVsCircle(const Vec2& centreA, float radiusA, const Vec2& centreB, float radiusB,
                    Contact* contact = nullptr);
// An axis-aligned rectangle against a circle.
bool RectVsCircle(const Vec2& rectCentre, float width, float height, const Vec2& circleCentre, float radius,
                  Contact* contact = nullptr);

// lo when lo > value, else hi when value > hi, else value.
float ClampToRange(float value, float lo, float hi);

// Sine, cosine and the angle of (x, y), within an ulp of the exact value and the same bits on every
// system and C library (computed with IEEE arithmetic and square roots only), so that a recorded
// session plays the same game everywhere. Angles in radians.
float Sine(float angle);
float Cosine(float angle);
float ArcTangent2(float y, float x);
