/*
 * Scrolls by changing the content's anchoredPosition; the next layout pass moves the rectangles.
 * BeginDrag(), Drag() and EndDrag() follow a finger, Scroll() handles the wheel, and OnFrame()
 * supplies inertia and the spring back to an end. They all measure with OffsetToEnds(), which says
 * how far a proposed position must be corrected to leave no gap. Positions and velocities are in
 * canvas units and rectangles in pixels, so parentScale() converts between them.
 */
#include "host/gui/ScrollRect.h"

#include <cmath>

#include "host/gui/RectTransform.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag past an end shows: less and less of the pull, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 400, a pull of 400 shows about 142 and a pull of 50 about 26. The sign
    // follows the pull.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target`, exact at any frame length.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps an elasticity of zero from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot: stop on the target
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

// Before the first layout the content's rectangle and scale are zero, so nothing could be measured
// against them.
bool ScrollRect::Ready() const { return content && content->laidOut(); }

Rect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->screenRect();
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    return own ? own->screenRect() : Rect{};
}

// Takes a trial move in units and returns the correction, also in units, to add to it; zero means
// it leaves no gap. The content must be set, as it is used unchecked here.
Vec2 ScrollRect::OffsetToEnds(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewRect();
    Rect now = content->CurrentScreenRect();
    const Vec2 scale = content->parentScale();
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis needs no correction, and a zero scale could not be divided by below.
        if (!(axis == 0 ? horizontal : vertical) || Axis(scale, axis) == 0) continue;
        float vmin = Axis(view.min(), axis), vmax = Axis(view.max(), axis);
        float cmin = Axis(now.min(), axis) + Axis(delta, axis) * Axis(scale, axis);
        float cmax = Axis(now.max(), axis) + Axis(delta, axis) * Axis(scale, axis);
        // Content smaller than the view rests where its pivot puts it, as if it filled the view.
        if (cmax - cmin < vmax - vmin) {
            // Content over 100 to 400 in a view of 0 to 400 with pivot 1 is treated as 0 to 400,
            // so it rests at the top.
            float extra = (vmax - vmin) - (cmax - cmin);
            float p = Axis(content->pivot, axis);
            cmin -= extra * p;
            cmax += extra * (1 - p);
        }
        float px = 0;
        // Content over 50 to 650 in a view of 0 to 400 leaves a gap below, so px is -50. The
        // tolerance ignores rounding noise.
        if (vmin - cmin < -0.001f) {
            px = vmin - cmin;
        } else if (vmax - cmax > 0.001f) {
            px = vmax - cmax;
        }
        Axis(offset, axis) = px / Axis(scale, axis);
    }
    return offset;
}

void ScrollRect::MoveContent(Vec2 position) {
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

float ScrollRect::scrollPosition() const { return content ? content->anchoredPosition.y : 0; }

void ScrollRect::SetScrollPosition(float y) {
    if (!content) return;
    content->anchoredPosition.y = y;
    // Otherwise leftover inertia would carry the content away from the position just set.
    state_->velocity = {};
}

// 0 shows the bottom of the content and 1 the top. Content 1000 tall starting at -300 in a view of
// 400 at 0 gives 300 / 600 = 0.5. The result leaves 0 to 1 while the content is pulled past an
// end.
float ScrollRect::verticalNormalizedPosition() const {
    if (!Ready()) return 0;
    const Rect view = ViewRect(), now = content->CurrentScreenRect();
    float room = now.height - view.height;
    if (room <= 0) return view.y > now.y ? 1.0f : 0.0f;
    return (view.y - now.y) / room;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!Ready() || content->parentScale().y == 0) return;
    const Rect view = ViewRect(), now = content->CurrentScreenRect();
    float room = std::max(0.0f, now.height - view.height);
    // The inverse of the getter: 0.5 with a room of 600 puts the content's lower edge 300 pixels
    // below the view's.
    float wanted_min = view.y - Mathf::Clamp01(value) * room;
    SetScrollPosition(content->anchoredPosition.y + (wanted_min - now.y) / content->parentScale().y);
}

void ScrollRect::OnFrame() {
    if (!Ready()) return;
    State& s = *state_;
    const float dt = Time::deltaTime();
    // The velocity estimate below divides by dt.
    if (dt <= 0) return;
    const Vec2 at = content->anchoredPosition;
    const Vec2 offset = OffsetToEnds({});
    // Content at rest within its ends is left untouched, as is content under a finger, which
    // Drag() positions.
    if (!s.dragging && (offset.x != 0 || offset.y != 0 || s.velocity.x != 0 || s.velocity.y != 0)) {
        Vec2 position = at;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(s.velocity, axis);
            float& p = Axis(position, axis);
            // Past an end the spring takes over from inertia and inherits its velocity, so a fling
            // runs on smoothly before it returns.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float target = p + Axis(offset, axis);
                p = SmoothDamp(p, target, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                // Within half a pixel: settle, rather than creep on for seconds.
                if (std::fabs(target - p) * Axis(content->parentScale(), axis) < 0.5f) p = target, v = 0;
            } else if (inertia) {
                // The rate is the share of velocity left after one second; raising it to dt makes
                // the slowdown independent of the frame rate.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // Applied after the inertia step, so a fling stops at the end instead of passing it.
        if (movementType == MovementType::Clamped) position = position + OffsetToEnds(position - at);
        MoveContent(position);
    }
    if (s.dragging && inertia && s.has_previous) {
        Vec2 fresh = (content->anchoredPosition - s.previous) / dt;
        // Smooths out jerky fingers: at dt 0.02 k is 0.2, so a 10-unit move (500 units a second)
        // lifts a velocity of 0 to 100.
        float k = Mathf::Clamp01(dt * 10);
        s.velocity = s.velocity + (fresh - s.velocity) * k;
    }
    // Recorded on frames without a drag too, so a new drag has a position to measure from.
    s.previous = content->anchoredPosition;
    s.has_previous = true;
}

void ScrollRect::BeginDrag(Vec2 screenPoint) {
    if (!Ready()) return;
    State& s = *state_;
    s.dragging = true;
    s.velocity = {};
    s.pointer_start = screenPoint;
    s.content_start = content->anchoredPosition;
}

void ScrollRect::Drag(Vec2 screenPoint) {
    State& s = *state_;
    if (!s.dragging || !Ready()) return;
    const Vec2 scale = content->parentScale();
    Vec2 moved = screenPoint - s.pointer_start;
    // Measured from the start of the drag rather than the last event, so the rubber band below
    // sees the whole pull.
    Vec2 position = s.content_start + Vec2{scale.x != 0 ? moved.x / scale.x : 0, scale.y != 0 ? moved.y / scale.y : 0};
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    // OffsetToEnds() starts from the current position, so it needs the difference from there.
    Vec2 offset = OffsetToEnds(position - content->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewRect();
        // The position was just brought back to the end; this returns a damped part of the pull.
        // Offset is the correction, opposite to the pull, hence the minus.
        if (offset.x != 0 && scale.x != 0) position.x -= RubberDelta(offset.x, view.width / scale.x);
        if (offset.y != 0 && scale.y != 0) position.y -= RubberDelta(offset.y, view.height / scale.y);
    }
    MoveContent(position);
}

// The velocity is kept, so that OnFrame() can carry the fling on.
void ScrollRect::EndDrag() { state_->dragging = false; }

void ScrollRect::Scroll(Vec2 notches) {
    if (!Ready()) return;
    // A notch up shows what is above, so the content moves down (and a notch right moves it left).
    Vec2 position = content->anchoredPosition - notches * scrollSensitivity;
    // Elastic views stop at the ends here too, so the wheel never stretches them.
    if (movementType != MovementType::Unrestricted) position = position + OffsetToEnds(position - content->anchoredPosition);
    MoveContent(position);
    state_->velocity = {};
}

void ScrollRect::OnDisable() {
    GuiComponent::OnDisable();
    state_->dragging = false;
    state_->velocity = {};
    // A position from before the pause would turn a move made meanwhile into a burst of velocity.
    state_->has_previous = false;
}

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
}

GROVE_COMPONENT(ScrollRect)

}  // namespace grove
