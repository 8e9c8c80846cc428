/*
 * Builds placement and projection matrices, and multiplies, transposes, inverts and applies them.
 * The builders start from the identity that a default Matrix4 holds and write just the entries
 * they need, addressed as (row, column) so that the column-major storage stays out of sight;
 * Inverse alone works on the raw array. Results come back as new values, and the operands are left
 * as they were.
 */
#include "host/render/Matrix4.h"

#include <cmath>

namespace grove {

Matrix4 Matrix4::Translate(Vec3 t) {
    Matrix4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vec3 s) {
    Matrix4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::Rotate(Quat q) {
    // The formulas below hold only for a unit quaternion; another length would mix scale and skew
    // into the result.
    q = q.Normalized();
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4 r;
    // A quarter turn about y has y = w = 0.7071, which makes r(0, 2) = 1, r(2, 0) = -1 and r(0, 0)
    // = 0, so (0, 0, 1) goes to (1, 0, 0).
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - w * z);
    r(0, 2) = 2 * (x * z + w * y);
    r(1, 0) = 2 * (x * y + w * z);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - w * x);
    r(2, 0) = 2 * (x * z - w * y);
    r(2, 1) = 2 * (y * z + w * x);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4 Matrix4::TRS(Vec3 t, Quat q, Vec3 s) {
    Matrix4 r = Rotate(q);
    // Scaling the columns of the rotation equals Translate * Rotate * Scale without two full
    // products. Scaling the rows instead would apply the scale after the rotation.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The cotangent of half the vertical angle: 90 degrees gives 1. The aspect divides x only, so
    // a wider view keeps its vertical extent.
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Matrix4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 these two entries are -2 and -3. A point at z = -1 gets depth 2 - 3
    // = -1 with w = 1, and one at z = -3 gets 6 - 3 = 3 with w = 3, hence 1. The two distances
    // must differ.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    // Puts -z into w, which the later division uses to shrink distant things; the 1 left by the
    // identity at (3, 3) has to go, or it would be added to w.
    r(3, 2) = -1;
    r(3, 3) = 0;
    return r;
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float zNear, float zFar) {
    Matrix4 r;
    r(0, 0) = 1.0f / halfWidth;
    r(1, 1) = 1.0f / halfHeight;
    // w stays 1, so depth is linear: with zNear 1 and zFar 3, z = -1 maps to -1 and z = -3 to 1.
    r(2, 2) = -2.0f / (zFar - zNear);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The right-hand matrix acts on a point first: (A * B) * p is A * (B * p).
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    return r;
}

Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    const Matrix4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // A point in the plane of the eye has no finite projection; it comes back undivided rather
    // than as infinities.
    if (std::fabs(w) < 1e-30f) return {x, y, z};
    return {x / w, y / w, z / w};
}

// Leaves out the bottom row, so it agrees with MultiplyPoint only when that row is 0, 0, 0, 1, as
// TRS makes it.
Vec3 Matrix4::MultiplyPoint3x4(Vec3 p) const {
    const Matrix4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, for directions and offsets. Scale still changes the length,
// and normals under uneven scale need the transposed inverse instead.
Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    const Matrix4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
}

// Cofactor expansion; the same formulas serve either storage order.
Matrix4 Matrix4::Inverse() const {
    const auto& a = m;
    // A separate array, because each entry is computed from the untouched source values.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the cofactor result gives the
    // determinant, so no further products of three are needed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Catches matrices that flatten space, such as a scale with a zero axis. The bound is
    // absolute: a uniform scale of 0.001 has determinant 1e-9 and is still inverted.
    if (std::fabs(det) < 1e-30f) return Identity();
    Matrix4 r;
    for (std::size_t i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace grove
