// Class-level access to the running host's touches and pointer, for game code:
//     if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) ...
// Reads give "no touch, pointer at the origin" when the host has no InputSystem. Positions are
// screen pixels, origin bottom-left (see InputSystem.h).
#pragma once

#include "host/input/InputSystem.h"

namespace grove {

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    // Feeding, for scripts and tests; applied at the next frame's input step.
    static void TouchDown(float x, float y, int fingerId = 0);
    static void TouchMove(float x, float y, int fingerId = 0);
    static void TouchUp(float x, float y, int fingerId = 0);
    static void TouchCancel(int fingerId = 0);
};

}  // namespace grove
