// One finger on the screen as a frame sees it. Positions are screen pixels with the origin at the
// bottom-left corner and y growing upwards, the way phone engines report touches.
#pragma once

#include "host/runtime/Math.h"

namespace grove {

// Each phase holds for exactly one frame, except Moved and Stationary, which repeat while the
// finger stays down: Began, then Moved or Stationary every frame, then Ended (or Canceled) for one
// frame, after which the touch is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Movement since the previous frame, in pixels.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace grove
