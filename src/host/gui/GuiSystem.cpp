/*
 * Holds the shown canvases and world texts and drives them through each frame. Input() lays
 * everything out, then turns touches into presses and drags and the wheel into scrolling; Render()
 * refills the draw list. Raycast() and BuildDrawList() lay out again first, so both work from
 * current rectangles and a freshly sorted order_. One Pointer per finger carries a gesture from
 * Began through Moved to Release().
 */
#include "host/gui/GuiSystem.h"

#include <algorithm>

#include "host/gui/Button.h"
#include "host/gui/ScrollRect.h"
#include "host/gui/TextMesh.h"
#include "host/runtime/Host.h"

namespace grove {

GuiSystem::GuiSystem() : metrics_(std::make_unique<ApproxFontMetrics>()) {
    canvases_.reserve(8);
    order_.reserve(8);
}

GuiSystem::~GuiSystem() = default;

GuiSystem* GuiSystem::Current() {
    Host* host = Host::Current();
    return host ? host->GetSystem<GuiSystem>() : nullptr;
}

void GuiSystem::SetFontMetrics(std::unique_ptr<FontMetrics> metrics) {
    // Null falls back to the approximate metrics, so metrics_ can be dereferenced without a check.
    if (!metrics) metrics = std::make_unique<ApproxFontMetrics>();
    metrics_ = std::move(metrics);
    ++metrics_version_;
}

void GuiSystem::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void GuiSystem::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

void GuiSystem::Add(TextMesh* text) {
    if (std::find(texts_.begin(), texts_.end(), text) == texts_.end()) texts_.push_back(text);
}

void GuiSystem::Remove(TextMesh* text) { std::erase(texts_, text); }

// Insertion sort: stable, in place, and the list is a handful long.
void GuiSystem::Sort() {
    // Sorts a copy, so canvases_ keeps the order of showing, which decides between equal
    // sortingOrder values.
    order_.assign(canvases_.begin(), canvases_.end());
    for (std::size_t i = 1; i < order_.size(); ++i) {
        Canvas* c = order_[i];
        std::size_t j = i;
        // The strict comparison keeps equals in place. Inserting order 1 into 0, 2 shifts the 2
        // right and puts the 1 between them.
        for (; j > 0 && order_[j - 1]->sortingOrder > c->sortingOrder; --j) order_[j] = order_[j - 1];
        order_[j] = c;
    }
}

void GuiSystem::UpdateLayout() {
    Sort();
    for (Canvas* c : order_) c->UpdateLayout();
}

GuiHit GuiSystem::Raycast(Vec2 screenPoint) {
    UpdateLayout();
    // Backwards from the topmost canvas; the first hit hides the canvases below.
    for (std::size_t i = order_.size(); i-- > 0;)
        if (GuiHit hit = order_[i]->Raycast(screenPoint)) return hit;
    return {};
}

const GuiDrawList& GuiSystem::BuildDrawList() {
    UpdateLayout();
    draw_list_.Clear();
    for (Canvas* c : order_) c->AppendDrawList(draw_list_, *metrics_, metrics_version_);
    for (TextMesh* t : texts_) t->AppendDrawList(draw_list_, *metrics_, metrics_version_);
    return draw_list_;
}

void GuiSystem::Input() {
    UpdateLayout();
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    for (int i = 0; i < input->touchCount(); ++i) Dispatch(input->GetTouch(i));
    Vec2 wheel = input->mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        GuiHit hit = Raycast(input->mousePosition());
        if (hit.scroll) hit.scroll->Scroll(wheel);
    }
}

void GuiSystem::Render() { BuildDrawList(); }

void GuiSystem::Dispatch(const Touch& touch) {
    // fingerId indexes the array directly, so it must lie below InputSystem::kMaxTouches.
    Pointer& p = pointers_[std::size_t(touch.fingerId)];
    switch (touch.phase) {
        case TouchPhase::Began: {
            p = Pointer{};
            p.down = true;
            p.start = touch.position;
            GuiHit hit = Raycast(touch.position);
            // A button that is not interactable takes no press, but the scroll view found with it
            // can still be dragged.
            if (hit.button && hit.button->interactable) {
                p.press = hit.button;
                hit.button->SetPressed(true);
            }
            p.drag = hit.scroll;
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (!p.down) return;
            ScrollRect* drag = p.drag.get();
            if (drag && !p.dragging && drag->isActiveAndEnabled() &&
                Vec2::Distance(touch.position, p.start) >= dragThreshold) {
                // From where the finger went down, so that the content stays under the finger.
                p.dragging = true;
                drag->BeginDrag(p.start);
                // The drag takes the gesture over: with the press dropped, lifting the finger
                // clicks nothing.
                if (Button* b = p.press.get()) {
                    b->SetPressed(false);
                    p.press = nullptr;
                }
            }
            if (p.dragging && drag) drag->Drag(touch.position);
            // Sliding off the button shows it released, and sliding back shows it pressed again.
            if (Button* b = p.press.get()) b->SetPressed(Raycast(touch.position).button == b);
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release(p, touch);
            return;
    }
}

// Ends the gesture: the drag first, then the press, with a click only if a new raycast still finds
// the button. The slot is cleared last, so later events for this finger are ignored until the next
// Began.
void GuiSystem::Release(Pointer& p, const Touch& touch) {
    if (!p.down) return;
    if (ScrollRect* drag = p.drag.get(); drag && p.dragging) drag->EndDrag();
    if (Button* b = p.press.get()) {
        b->SetPressed(false);
        // Up on the same button that went down; a cancelled touch presses nothing.
        if (touch.phase == TouchPhase::Ended && Raycast(touch.position).button == b) b->Click();
    }
    p = Pointer{};
}

}  // namespace grove
