// A keyframed animation: curves that drive properties of an object and its children over time,
// and events that call an operation by name at set moments.
//
// A track names its target by a path of child names from the animated object ("" is the object
// itself) and a property: the transform's "localPosition.x", "localEulerAngles.z", "localScale.y"
// (any of x, y, z), or a channel that a component on the target offers through Animatable
// ("color.a", "material._Range", "material._Color.r").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/Curve.h"

namespace grove {

struct AnimationTrack {
    std::string path;
    std::string property;
    Curve curve;
};

struct AnimationEvent {
    float time = 0;
    // The operation called on every component of the animated object (Component::Call).
    std::string call;
};

class AnimationClip {
public:
    // Transform properties a track can drive without a component's help.
    enum class TransformProperty { None, Position, Rotation, Scale };
    // The transform property and axis (0..2) of a property name, or None.
    static TransformProperty ParseTransform(std::string_view property, int& axis);

    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
    bool loop = false;
    // Seconds; when not set, the time of the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    void SortEvents();

private:
    float length_ = -1;
};

}  // namespace grove
