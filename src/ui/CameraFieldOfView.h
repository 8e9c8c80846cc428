// Keeps a designer-chosen horizontal view angle that depends on the screen's shape, set once at
// start as the camera's vertical field of view.
#pragma once

#include "host/render/Camera.h"
#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class CameraFieldOfView : public Component {
public:
    // Horizontal angles in degrees. x: for screens narrower than ScreenRatio.x; y: for screens
    // wider than ScreenRatio.y; blended in between.
    Vec2 Constant{4.9f, 8};
    // Width-to-height ratios.
    Vec2 ScreenRatio{0.7f, 1};
    Ref<Camera> _Camera;

    void OnFirstFrame() override;
    void Fields(FieldVisitor& v) override;

    // The horizontal angle for a screen of this width-to-height ratio.
    float HorizontalAngle(float ratio) const;

private:
    void ChangeFieldOfView();
};

}  // namespace grove
