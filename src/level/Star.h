// A collectible leaf: the first seed that enters it collects it (counted while play counts),
// and the leaf goes.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class Collider;

class Star : public Component {
public:
    Ref<SceneObject> MainObj;
    Ref<Collider> collider_obj;

    void OnFirstFrame() override;
    void OnTrigger(const TriggerEvent& trigger) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
