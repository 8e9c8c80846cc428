#include "host/runtime/Math.h"

namespace grove {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    Quat qx = AngleAxis(d.x, {1, 0, 0});
    Quat qy = AngleAxis(d.y, {0, 1, 0});
    Quat qz = AngleAxis(d.z, {0, 0, 1});
    return (qy * qx * qz).Normalized();
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) { b = {-b.x, -b.y, -b.z, -b.w}; dot = -dot; }
    if (dot > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Inverse of Euler(): the matrix of Ry * Rx * Rz has m12 = -sin(x), from which the rest follows.
Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sinx) > 0.99999f) {
        // Gimbal lock: fold the z turn into y. At x = +90 the matrix holds y - z, at x = -90 it
        // holds y + z; the same atan2 of -m20 and m00 reads both.
        ax = std::copysign(90.0f, sinx);
        ay = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        az = 0;
    } else {
        ax = std::asin(sinx) * kRad2Deg;
        ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    return {Mathf::Repeat360(ax), Mathf::Repeat360(ay), Mathf::Repeat360(az)};
}

float Mathf::Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace grove
