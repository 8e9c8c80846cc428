// Picks one of two anchor layouts and aspect ratios for its interface element, once, by whether
// the screen is wider than a threshold (tablets get the pad values).
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class iPadToChange : public Component {
public:
    // A width-to-height ratio above this selects the pad values.
    float ScreenAspect = 0.7f;
    bool EnableAnchorX = false;
    // x: minimum-corner (left) anchor, y: maximum-corner (right) anchor.
    Vec2 NormalAnchorX{0, 1};
    Vec2 PadAnchorX{0, 1};
    bool EnableAnchorY = false;
    // x: minimum-corner (bottom) anchor, y: maximum-corner (top) anchor.
    Vec2 NormalAnchorY{0, 1};
    Vec2 PadAnchorY{0, 1};
    bool EnableAspect = false;
    float NormalAspect = 1;
    float PadAspect = 1;

    void OnFirstFrame() override { Change(); }
    void Fields(FieldVisitor& v) override;

private:
    void Change();
};

}  // namespace grove
