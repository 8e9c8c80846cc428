// A jump pad: a seed that touches it gets Force added to its vertical velocity.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class Jump : public Component {
public:
    float Force = 1;

    void OnContact(const Contact& contact) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
