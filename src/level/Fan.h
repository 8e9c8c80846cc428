// A fan: each physics step, the first body along its beam is pushed if it is a seed, by
// AngleFan * ForceFan / distance. AngleFan is not normalised for the push, so its length scales it.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Fan : public Component {
public:
    // Closer than this the 1/d push would be unbounded; such a seed gets no push.
    static constexpr float kMinPushDistance = 1e-3f;

    Vec2 AngleFan{0, 1};
    float ForceFan = 1;

    void OnPhysicsStep() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
