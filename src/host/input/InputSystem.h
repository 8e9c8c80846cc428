// Touches and the pointer for the frame: fed at any time (by the desktop window, tests, scripts),
// applied in the frame's input step, and then fixed for the rest of the frame.
//
// Screen positions are pixels, origin at the bottom-left corner, y up (see Touch.h). The mouse acts
// as finger 0: its left button is a touch at the pointer. The pointer position is finger 0's
// position while that touch exists, otherwise the last position the mouse hovered at.
//
// Phases follow the fed events one step per frame: a press fed before a frame makes that frame's
// phase Began; a release fed in the same frame as its press is kept for the next frame, so that a
// quick tap is still seen as Began and then Ended. Moves in one frame add up into one Moved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/input/Touch.h"
#include "host/runtime/HostSystem.h"

namespace grove {

class InputSystem : public HostSystem {
public:
    static constexpr int kMaxTouches = 10;  // finger ids are 0 .. kMaxTouches - 1
    static constexpr int kMouseButtons = 3;  // left, right, middle

    InputSystem();

    // The system of the running host; nullptr when there is none.
    static InputSystem* Current();

    // ---- Reading: this frame's state ----
    int touchCount() const { return count_; }
    // In the order the fingers went down.
    const Touch& GetTouch(int index) const;
    // The touch of a finger this frame, or nullptr.
    const Touch* FindTouch(int fingerId) const;
    Vec2 mousePosition() const { return pointer_; }
    // Button 0 (left) is finger 0: held from Began until the Ended frame, which reads as up.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Wheel notches this frame; positive y scrolls up.
    Vec2 mouseScrollDelta() const { return scroll_; }

    // ---- Feeding: queued until the next input step ----
    void TouchDown(float x, float y, int fingerId = 0);
    void TouchMove(float x, float y, int fingerId = 0);
    void TouchUp(float x, float y, int fingerId = 0);
    void TouchCancel(int fingerId = 0);
    // Ends every touch as Canceled (the window lost focus mid-press).
    void CancelAll();
    // The mouse: hovering moves the pointer; while the left button is held it moves finger 0.
    void PointerMove(float x, float y);
    void PointerButton(int button, bool down);
    void Scroll(float dx, float dy);

    // Frame step 4.
    void Input() override;

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, ButtonDown, ButtonUp };
    struct Event {
        Kind kind;
        int id;  // finger, or mouse button
        Vec2 position;
    };
    struct Button {
        bool held = false, down = false, up = false;
    };

    void Queue(Kind kind, int id, Vec2 position);
    // Applies one event, or returns false to keep it (and every later event of its finger or
    // button) for the next frame.
    bool Apply(const Event& e);
    Touch* Find(int fingerId);

    std::array<Touch, kMaxTouches> touches_{};
    int count_ = 0;
    std::uint32_t changed_ = 0;  // fingers that took a phase from an event this frame
    std::array<Button, kMouseButtons> buttons_{};
    std::vector<Event> queue_, deferred_;
    Vec2 pointer_, hover_, scroll_;
    Vec2 fed_hover_, fed_scroll_;   // as fed since the last input step
    bool fed_left_held_ = false;    // the left button as fed: PointerMove then moves finger 0
};

}  // namespace grove
