// Plays named animation states on its object. Stand-in with the one operation the completion
// window calls; the animation player's own file replaces it.
#pragma once

#include <string_view>

#include "host/scene/Component.h"

namespace grove {

class Animator : public Component {
public:
    void Play(std::string_view /*state*/, float /*normalizedTime*/ = -1) {}
};

}  // namespace grove
