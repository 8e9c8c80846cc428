// Sits on the scene camera's object: follows the first touch, picks the touchable object under it
// when it begins, and reports that touch's begin, moves and end to that object.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Camera;

class OnTouchCamera : public Component {
public:
    // What the picking ray is cast against. _2D takes the touch's world point at depth 0, which
    // only an orthographic camera spreads over the screen (a perspective one gives its own
    // position there), so _2D goes with an orthographic camera and 2D colliders.
    enum class Find { _2D = 0, _3D = 1 };
    // Event kinds handed to OnTouchObject; Empty is never sent.
    enum class TouchType { Began = 0, Ended = 1, Moved = 2, Empty = 3 };

    Find _2D_or_3D = Find::_2D;
    float _Z_for_3D = 10;
    float DelayEnableStart = 0.5f;
    Ref<Camera> mainCamera;
    Ref<SceneObject> workObject;
    bool touchEnable = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void Fields(FieldVisitor& v) override;

private:
    Routine DelayStartTouchEnable();
};

}  // namespace grove
