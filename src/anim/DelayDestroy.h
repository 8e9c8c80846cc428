// Removes its own object a set time after the object's first frame, so that a cloned effect
// cleans up after itself.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class DelayDestroy : public Component {
public:
    float TimeDelay = 3;

    void OnFirstFrame() override;
    void Fields(FieldVisitor& v) override;

private:
    Routine DestroyAfterDelay();
};

}  // namespace grove
