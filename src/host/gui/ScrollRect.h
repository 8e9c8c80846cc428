// A scroll view: dragging inside it moves its content, which keeps moving after release (inertia)
// and, dragged past an end, gives way only partly and springs back (elastic ends). The content's
// anchoredPosition is the scroll position: for a list anchored at its top, 0 shows the top and
// larger values show more of the bottom.
//
// Pointer events reach it from the images below it that catch input (their buttons lose the press
// once the pointer has moved far enough to start a drag); the mouse wheel scrolls it as well.
#pragma once

#include "host/data/FieldVisitor.h"
#include "host/gui/Fresh.h"
#include "host/gui/GuiComponent.h"
#include "host/gui/Rect.h"

namespace grove {

class RectTransform;

class ScrollRect : public GuiComponent {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible window; none means this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 60;     // canvas units per wheel notch

    // The content's anchoredPosition.y; setting it stops any movement.
    float scrollPosition() const;
    void SetScrollPosition(float y);
    // 0 shows the bottom end, 1 the top end.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 velocity() const { return state_->velocity; }
    bool dragging() const { return state_->dragging; }
    void StopMovement() { state_->velocity = {}; }

    void OnFrame() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Pointer handling (GuiSystem), in screen pixels.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag();
    void Scroll(Vec2 notches);

private:
    struct State {
        bool dragging = false;
        Vec2 velocity;  // canvas units a second
        Vec2 pointer_start, content_start, previous;
        bool has_previous = false;
    };
    Rect ViewRect() const;
    // How far the content must move (units) to sit within its ends, were it moved by `delta`.
    Vec2 OffsetToEnds(Vec2 delta) const;
    bool Ready() const;
    void MoveContent(Vec2 position);

    Fresh<State> state_;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr EnumEntry entries[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
};

}  // namespace grove
