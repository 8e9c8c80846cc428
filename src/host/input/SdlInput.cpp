/*
 * Translates each SDL event into calls on InputSystem, scaling positions to pixels by the ratio
 * that SetWindowSize stored. Feed sorts events by type and finds a finger's id through FingerSlot.
 * The slot table ties a touch's down, motion and up together, and the mouse's left button shares
 * slot 0 with real fingers.
 */
#include "host/input/SdlInput.h"

#include <SDL.h>

#include "host/input/InputSystem.h"

namespace grove {
namespace {
constexpr int kMouseSlot = 0;
constexpr std::int64_t kMouseFinger = -1;  // marks slot 0 as taken by the mouse
}  // namespace

static_assert(InputSystem::kMaxTouches == 10, "SdlInput keeps one slot per finger id");

// A size of zero or less becomes 1, so Feed never divides by zero; a missing pixel size falls back
// to the window size, a scale of 1.
void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    window_w_ = windowWidth > 0 ? windowWidth : 1;
    window_h_ = windowHeight > 0 ? windowHeight : 1;
    pixel_w_ = pixelWidth > 0 ? pixelWidth : window_w_;
    pixel_h_ = pixelHeight > 0 ? pixelHeight : window_h_;
}

// Looks for the finger's existing slot before claiming the lowest free one, so a finger never
// holds two. Returns -1 for an unknown finger without `claim`, or when all ten slots are taken.
int SdlInput::FingerSlot(std::int64_t sdlFinger, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == sdlFinger) return int(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = sdlFinger;
            return int(i);
        }
    }
    return -1;
}

bool SdlInput::Feed(InputSystem& input, const SDL_Event& e) {
    const float sx = float(pixel_w_) / float(window_w_);
    const float sy = float(pixel_h_) / float(window_h_);
    // A window row y (0 at the top) is pixel row pixel_h - 1 - y counted from the bottom.
    auto mouse_x = [&](int x) { return float(x) * sx; };
    // With 100 window rows on 200 pixels, row 0 gives 199 and row 99 gives 1.
    auto mouse_y = [&](int y) { return float(pixel_h_) - 1.0f - float(y) * sy; };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger already fed as a touch
            input.PointerMove(mouse_x(e.motion.x), mouse_y(e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (button == 0) {
                // The mouse is finger 0 unless a real finger holds it.
                if (down && used_[kMouseSlot]) return true;
                // While the left button is held, a finger going down gets slot 1 or higher.
                used_[kMouseSlot] = down;
                fingers_[kMouseSlot] = kMouseFinger;
            }
            // PointerButton takes no position, so the pointer has to be moved to the click first.
            input.PointerMove(mouse_x(e.button.x), mouse_y(e.button.y));
            input.PointerButton(button, down);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Scroll(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, fed above
            // Only a press claims a slot; motion or release of a finger without one is swallowed
            // below.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            float x = e.tfinger.x * float(pixel_w_);
            float y = (1.0f - e.tfinger.y) * float(pixel_h_);
            if (e.type == SDL_FINGERDOWN) {
                input.TouchDown(x, y, slot);
            } else if (e.type == SDL_FINGERMOTION) {
                input.TouchMove(x, y, slot);
            } else {
                input.TouchUp(x, y, slot);
                used_[std::size_t(slot)] = false;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.CancelAll();
                // Fingers still down lose their slots too, so their later motion is ignored until
                // they press again.
                used_.fill(false);
            }
            return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        default:
            return false;
    }
}

}  // namespace grove
