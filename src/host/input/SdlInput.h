// Turns the desktop window's SDL events into InputSystem feeding: the mouse as finger 0, touch
// screen fingers as the smallest free finger ids, the wheel, and focus loss as cancelled touches.
// SDL's positions are top-down in window units; these become bottom-up pixels.
#pragma once

#include <array>
#include <cstdint>

union SDL_Event;

namespace grove {

class InputSystem;

class SdlInput {
public:
    // Window size in SDL's units and in drawable pixels (they differ on high-density screens).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Returns whether the event was an input event.
    bool Feed(InputSystem& input, const SDL_Event& event);

private:
    int FingerSlot(std::int64_t sdlFinger, bool claim);

    int window_w_ = 1, window_h_ = 1, pixel_w_ = 1, pixel_h_ = 1;
    // Finger id -> SDL finger, for fingers that are down; finger 0 also serves the mouse.
    std::array<std::int64_t, 10> fingers_{};
    std::array<bool, 10> used_{};
};

}  // namespace grove
