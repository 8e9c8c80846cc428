// Asks for 60 frames a second on phones whose default is lower; nothing to do on this platform.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class iOS_60_FPS : public Component {
public:
    void OnCreate() override {}
};

}  // namespace grove
