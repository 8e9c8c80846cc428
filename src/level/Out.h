// An out-of-bounds volume: a seed that falls into it restarts the level; any other body that
// enters it is destroyed.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class Out : public Component {
public:
    void OnTrigger(const TriggerEvent& trigger) override;
};

}  // namespace grove
