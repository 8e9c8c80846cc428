// A keyframed float curve: cubic Hermite between keys, held flat before the first key and after
// the last. Its length is the time of its last key.
#pragma once

#include <vector>

namespace grove {

// One key: a value at a time, with the slopes the curve leaves and enters it by.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

// The curve itself: keys in time order, evaluated by time.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the line's slope.
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    float Length() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace grove
