// Changes an interface image's colour once, forward or back. Stand-in with the two operations the
// completion window calls; the animation's own file replaces it.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class ColorAnimation : public Component {
public:
    void ColorTo() {}
    void ColorOut() {}
};

}  // namespace grove
