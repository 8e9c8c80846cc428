/*
 * Recognises the transform property names a track may use, works out how long a clip lasts, and
 * keeps its events in time order.
 */
#include "host/animator/AnimationClip.h"

#include <algorithm>

namespace grove {

AnimationClip::TransformProperty AnimationClip::ParseTransform(std::string_view property, int& axis) {
    struct Name {
        std::string_view prefix;
        TransformProperty kind;
    };
    static constexpr Name names[] = {{"localPosition.", TransformProperty::Position},
                                     {"localEulerAngles.", TransformProperty::Rotation},
                                     {"localScale.", TransformProperty::Scale}};
    for (const Name& n : names) {
        // Exactly one letter may follow the prefix: "localScale.y" gives Scale and axis 1, while
        // "localScale.w" gives None and leaves `axis` as it was.
        if (property.size() != n.prefix.size() + 1 || property.substr(0, n.prefix.size()) != n.prefix) continue;
        char c = property.back();
        if (c < 'x' || c > 'z') return TransformProperty::None;
        axis = c - 'x';
        return n.kind;
    }
    return TransformProperty::None;
}

float AnimationClip::length() const {
    // Negative means no length was set; a set length of 0 still counts.
    if (length_ >= 0) return length_;
    float l = 0;
    for (const auto& t : tracks) l = std::max(l, t.curve.Length());
    for (const auto& e : events) l = std::max(l, e.time);
    return l;
}

void AnimationClip::SortEvents() {
    // Stable, so events at the same time stay in their listed order.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace grove
