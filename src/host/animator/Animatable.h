// What lets an animation track drive a component's value by name. Transform tracks need nothing
// of this; a component with colours or material properties (an interface image, a mesh renderer)
// names the channels it offers, such as "color.a" or "material._Range".
#pragma once

#include <string_view>

namespace grove {

class Animatable {
public:
    virtual ~Animatable() = default;
    // False when the component has no channel of that name; nothing changes then.
    virtual bool SetAnimatedFloat(std::string_view channel, float value) = 0;
    virtual bool GetAnimatedFloat(std::string_view channel, float& value) const = 0;
};

// Helpers for the common channel forms: "color.r" .. "color.a" on a colour.
namespace AnimatableChannel {
// The 0..3 index of ".r", ".g", ".b", ".a" at the end of `channel` after `prefix`, or -1.
inline int ColorComponent(std::string_view channel, std::string_view prefix) {
    if (channel.size() != prefix.size() + 2 || channel.substr(0, prefix.size()) != prefix || channel[prefix.size()] != '.')
        return -1;
    switch (channel.back()) {
        case 'r': return 0;
        case 'g': return 1;
        case 'b': return 2;
        case 'a': return 3;
        default: return -1;
    }
}
}  // namespace AnimatableChannel

}  // namespace grove
