/*
 * Keeps keys sorted by time from the moment they are stored, which the binary search in Evaluate
 * depends on. Linear and Constant also build through the sorting constructor, so endpoints given
 * in reverse still work.
 */
#include "host/runtime/Curve.h"

#include <algorithm>
#include <cmath>

namespace grove {

Curve::Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void Curve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float value) { return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}}); }

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // With t strictly between the first and last key times, hi is neither begin nor end, so hi - 1
    // is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent is a step: hold the earlier value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the dt factors. At s = 0.5 the weights are 0.5,
    // 0.125, 0.5 and -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace grove
