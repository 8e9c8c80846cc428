// A 4x4 float matrix in column-major order (what OpenGL takes as is): world placements, the
// camera's view and projection. Points are columns: p' = M * p.
#pragma once

#include <array>

#include "host/runtime/Math.h"

namespace grove {

struct Matrix4 {
    // m[column * 4 + row]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vec3 t);
    static Matrix4 Scale(Vec3 s);
    static Matrix4 Rotate(Quat q);
    // Scale first, then rotation, then translation.
    static Matrix4 TRS(Vec3 t, Quat r, Vec3 s);
    // OpenGL's perspective: looks down -Z of its space, depth mapped to -1..1.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4 Orthographic(float halfWidth, float halfHeight, float zNear, float zFar);

    float operator()(int row, int column) const { return m[std::size_t(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[std::size_t(column * 4 + row)]; }

    Matrix4 operator*(const Matrix4& o) const;
    // With w = 1, divided by the resulting w (projections).
    Vec3 MultiplyPoint(Vec3 p) const;
    // With w = 1, no division (placements).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // The general inverse; the identity for a singular matrix.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
    const float* data() const { return m.data(); }
};

}  // namespace grove
