// Small value types shared by the host and the game: vectors, quaternions, colours, and the
// float helpers the game's formulas use. Angles are in degrees wherever a caller sees them.
#pragma once

#include <algorithm>
#include <cmath>

namespace grove {

// Plain value types whose arithmetic operators return new values, with the constants that turn
// degrees into radians at the trigonometric calls and back. Rotations are built from angles,
// combined by multiplication and applied to vectors, and those steps expect unit quaternions.
// Interpolation differs by type: the Vec3 and ColorRGBA forms extrapolate outside 0..1, while
// Quat::Slerp and Mathf::Lerp clamp.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison: results of arithmetic that should match may differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Skips the square root, so compare it with a squared distance: (3, 4, 0) gives 25, to be held
    // against 5 * 5.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // A length too close to zero yields the zero vector instead of a huge or undefined
        // quotient, so the result is not always of length 1.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: X cross Y gives +Z, and swapping the arguments flips the sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Rotation as a unit quaternion. Three-angle form (degrees): a rotation of z about Z first, then x
// about X, then y about Y, all about the parent's fixed axes (q = Ry * Rx * Rz). Angles read back
// lie in [0, 360).
struct Quat {
    // w = 1 makes the default the identity rotation, which Identity() relies on.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Negates b when the dot product is negative, since q and -q are the same rotation, and so
    // takes the shorter arc. Nearly equal inputs are blended linearly, because the sine it would
    // divide by approaches zero.
    static Quat Slerp(Quat a, Quat b, float t);
    // Near x = 90 or 270 the z turn is folded into y and returned as 0, so the angles may differ
    // from those given to Euler() while the rotation is the same.
    Vec3 EulerAngles() const;
    // The conjugate, which equals the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // The right operand turns first: (a * b) * v equals a * (b * v). The product is not
    // renormalised, so long chains drift from unit length.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
};

// A linear colour with alpha, each channel 0..1.
struct ColorRGBA {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const ColorRGBA&) const = default;
    static constexpr ColorRGBA Lerp(ColorRGBA p, ColorRGBA q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr ColorRGBA White() { return {1, 1, 1, 1}; }
    static constexpr ColorRGBA Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
// A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Stops at the ends: Lerp(0, 10, 1.5) is 10, where LerpUnclamped gives 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute. From 128 upward neighbouring floats are over 1e-5 apart, so the
// default eps accepts only equal values there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
}  // namespace Mathf

}  // namespace grove
