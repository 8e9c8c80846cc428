/*
 * Collects input events as they are fed and turns them into a per-frame picture of touches,
 * buttons, pointer and scroll. Feeding only queues events and updates the fed_ fields; the state
 * that game code reads changes in Input(), which is to run once a frame. An event that would hide
 * a change already shown this frame waits in the queue, so a press and release fed together still
 * appear as two frames. The left mouse button is carried as finger 0, while the other buttons have
 * their own state.
 */
#include "host/input/InputSystem.h"

#include <cassert>
#include <string>

#include "host/runtime/Host.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {
// A finished touch stays listed for the one frame that reports its end, so lookups can still find
// it and callers must check for this.
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

InputSystem::InputSystem() {
    // Room for a busy frame up front, so that steady play allocates nothing.
    queue_.reserve(64);
    deferred_.reserve(64);
}

InputSystem* InputSystem::Current() {
    Host* host = Host::Current();
    return host ? host->GetSystem<InputSystem>() : nullptr;
}

const Touch& InputSystem::GetTouch(int index) const {
    assert(index >= 0 && index < count_ && "GetTouch takes an index below touchCount()");
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* InputSystem::FindTouch(int fingerId) const {
    for (int i = 0; i < count_; ++i)
        if (touches_[static_cast<std::size_t>(i)].fingerId == fingerId) return &touches_[static_cast<std::size_t>(i)];
    return nullptr;
}

Touch* InputSystem::Find(int fingerId) { return const_cast<Touch*>(FindTouch(fingerId)); }

bool InputSystem::GetMouseButton(int button) const {
    // Button 0 has no entry of its own in use: finger 0 answers for it, so a touch reads as a left
    // click too.
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && !IsOver(t->phase);
    }
    return button > 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)].held;
}

bool InputSystem::GetMouseButtonDown(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && t->phase == TouchPhase::Began;
    }
    return button > 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)].down;
}

bool InputSystem::GetMouseButtonUp(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        // A cancelled touch counts as a release as well, so code waiting for the button to come up
        // is not left hanging.
        return t && IsOver(t->phase);
    }
    return button > 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)].up;
}

// ---- Feeding ----------------------------------------------------------------------------------

void InputSystem::Queue(Kind kind, int id, Vec2 position) {
    bool touch = kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
    int limit = touch ? kMaxTouches : kMouseButtons;
    // Later steps use the id unchecked as an array index and as a shift into a 32-bit mask, so bad
    // ids have to be stopped here.
    if (id < 0 || id >= limit) {
        Log::Error("INPUT", std::string(touch ? "finger id " : "mouse button ") + std::to_string(id) +
                                " is outside 0.." + std::to_string(limit - 1) + "; event ignored");
        return;
    }
    queue_.push_back(Event{kind, id, position});
    // Finger 0 is the pointer, whether a mouse or a finger moves it.
    if (touch && id == 0 && kind != Kind::Cancel) fed_hover_ = position;
}

void InputSystem::TouchDown(float x, float y, int fingerId) { Queue(Kind::Down, fingerId, {x, y}); }
void InputSystem::TouchMove(float x, float y, int fingerId) { Queue(Kind::Move, fingerId, {x, y}); }
void InputSystem::TouchUp(float x, float y, int fingerId) { Queue(Kind::Up, fingerId, {x, y}); }
void InputSystem::TouchCancel(int fingerId) { Queue(Kind::Cancel, fingerId, {}); }

void InputSystem::CancelAll() {
    // Covers every finger, not just those listed, because a press may still be in the queue; a
    // cancel for a finger that is not down does nothing. Button 0 is handled as finger 0.
    for (int id = 0; id < kMaxTouches; ++id) Queue(Kind::Cancel, id, {});
    for (int b = 1; b < kMouseButtons; ++b) Queue(Kind::ButtonUp, b, {});
    // The release that may still arrive for the left button is then ignored as a repeat, and the
    // next press counts as new.
    fed_left_held_ = false;
}

void InputSystem::PointerMove(float x, float y) {
    fed_hover_ = {x, y};
    // With the button up, a mouse move changes just the hover position; there is no finger to
    // drag.
    if (fed_left_held_) TouchMove(x, y, 0);
}

void InputSystem::PointerButton(int button, bool down) {
    if (button == 0) {
        // Repeats are dropped here, before they can reach the queue as a second press of finger 0.
        if (down == fed_left_held_) return;
        fed_left_held_ = down;
        if (down) {
            TouchDown(fed_hover_.x, fed_hover_.y, 0);
        } else {
            TouchUp(fed_hover_.x, fed_hover_.y, 0);
        }
        return;
    }
    Queue(down ? Kind::ButtonDown : Kind::ButtonUp, button, {});
}

// Adds up all wheel movement between two input steps: 1 and then 2 notches read as 3 in the next
// frame.
void InputSystem::Scroll(float dx, float dy) { fed_scroll_ = fed_scroll_ + Vec2{dx, dy}; }

// ---- The input step ---------------------------------------------------------------------------

bool InputSystem::Apply(const Event& e) {
    // The result tells whether the event is settled, be it applied or dropped; false means it must
    // be tried again next frame.
    const std::uint32_t bit = 1u << e.id;
    if (e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp) {
        Button& b = buttons_[static_cast<std::size_t>(e.id)];
        bool down = e.kind == Kind::ButtonDown;
        if (b.held == down) return true;  // repeated: nothing changes
        // A click fed within one frame shows `down` now and `up` in the next frame.
        if (b.down || b.up) return false;  // this frame already shows a change of that button
        b.held = down;
        (down ? b.down : b.up) = true;
        return true;
    }
    Touch* t = Find(e.id);
    switch (e.kind) {
        case Kind::Down:
            // The old touch must show its end first. Next frame it is gone from the list and the
            // press makes a new one.
            if (t && IsOver(t->phase)) return false;  // a new press of a finger lifted this frame
            if (t) {
                Log::Error("INPUT", "finger " + std::to_string(e.id) + " pressed again while down; taken as a move");
                Event move = e;
                move.kind = Kind::Move;
                return Apply(move);
            }
            if (count_ == kMaxTouches) {
                Log::Error("INPUT", "more than " + std::to_string(kMaxTouches) + " touches at once; finger " +
                                        std::to_string(e.id) + " ignored");
                return true;
            }
            touches_[static_cast<std::size_t>(count_++)] = Touch{e.id, e.position, {}, TouchPhase::Began};
            // `changed_` marks fingers that began or ended this frame. Moves leave it clear, so
            // several of them, and a release after them, can share a frame.
            changed_ |= bit;
            return true;
        case Kind::Move:
            if (!t || IsOver(t->phase)) return true;  // no finger to move
            if (t->phase == TouchPhase::Began && (changed_ & bit)) return false;  // Began keeps its frame
            // Deltas add up over the frame: a move by 5 and a release 3 further on report 8.
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return true;
        case Kind::Up:
        case Kind::Cancel:
            if (!t || IsOver(t->phase)) return true;
            if (changed_ & bit) return false;  // pressed this very frame: the end shows next frame
            // A cancel brings no position of its own (it is queued as zero), so the touch ends
            // where it last was.
            if (e.kind == Kind::Up) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
            }
            t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changed_ |= bit;
            return true;
        default:
            return true;
    }
}

void InputSystem::Input() {
    // Touches that ended last frame are gone; the rest hold still until an event moves them.
    int kept = 0;
    // Closes the gaps in place while keeping the order. A touch's index can therefore change
    // between frames; follow it by fingerId.
    for (int i = 0; i < count_; ++i) {
        Touch t = touches_[static_cast<std::size_t>(i)];
        if (IsOver(t.phase)) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        touches_[static_cast<std::size_t>(kept++)] = t;
    }
    count_ = kept;
    changed_ = 0;
    for (auto& b : buttons_) b.down = b.up = false;

    // Apply in feeding order; once an event of a finger or button has to wait, so do its later ones.
    std::uint32_t waiting_fingers = 0, waiting_buttons = 0;
    deferred_.clear();
    for (const Event& e : queue_) {
        bool button = e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp;
        std::uint32_t& waiting = button ? waiting_buttons : waiting_fingers;
        const std::uint32_t bit = 1u << e.id;
        // The waiting test must come first. If a finger feeds up, down and move together, the down
        // waits; the move, tried now, would find the touch ended and be lost.
        if ((waiting & bit) || !Apply(e)) {
            waiting |= bit;
            deferred_.push_back(e);
        }
    }
    // Waiting events keep their order and go ahead of whatever is fed next. Swapping also lets
    // both vectors keep their capacity.
    queue_.swap(deferred_);

    hover_ = fed_hover_;
    scroll_ = fed_scroll_;
    fed_scroll_ = {};
    const Touch* first = FindTouch(0);
    // The hover position follows feeding at once and may be ahead of events still waiting, so
    // while finger 0 is listed, its applied position is the pointer.
    pointer_ = first ? first->position : hover_;
}

}  // namespace grove
