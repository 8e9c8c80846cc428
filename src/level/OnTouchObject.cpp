/*
 * Keeps an ordered handler list for each kind of touch event and runs the matching one when
 * OnTouchCamera calls OnTouch. The public subscribe and unsubscribe methods differ only in the
 * list they pass to the shared helpers. A handler is identified by its target and operation name
 * together.
 */
#include "level/OnTouchObject.h"

#include <algorithm>

#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

// Duplicates are not filtered: the same target and operation subscribed twice is called twice for
// each event.
void Subscribe(std::vector<TouchHandler>& list, const Object* target, std::string operation,
               std::function<void(Vec2)> call) {
    TouchHandler h;
    h.target.SetObject(target);
    h.operation = std::move(operation);
    h.call = std::move(call);
    list.push_back(std::move(h));
}

void Unsubscribe(std::vector<TouchHandler>& list, const Object* target, std::string_view operation) {
    // Erases every entry with this pair, so one call also undoes repeated subscriptions; no match
    // is not an error.
    std::erase_if(list, [&](const TouchHandler& h) { return h.target.GetObject() == target && h.operation == operation; });
}

void Invoke(const std::vector<TouchHandler>& list, Vec2 position) {
    // By index, re-checking the size: a handler may subscribe or unsubscribe while the list runs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TouchHandler& h = list[i];
        // Entries whose target is gone are skipped but stay in the list.
        if (h.target.GetObject() && h.call) {
            // The copy keeps the function alive while it runs: a handler that subscribes can make
            // the vector reallocate, and one that unsubscribes itself destroys its own entry,
            // either of which would invalidate h.
            auto call = h.call;
            call(position);
        }
    }
}

}  // namespace

void OnTouchObject::SubscribeBegan(const Object* target, std::string operation, std::function<void(Vec2)> call) {
    Subscribe(OnTouchBegan, target, std::move(operation), std::move(call));
}
void OnTouchObject::SubscribeEnded(const Object* target, std::string operation, std::function<void(Vec2)> call) {
    Subscribe(OnTouchEnded, target, std::move(operation), std::move(call));
}
void OnTouchObject::SubscribeMoved(const Object* target, std::string operation, std::function<void(Vec2)> call) {
    Subscribe(OnTouchMoved, target, std::move(operation), std::move(call));
}
void OnTouchObject::UnsubscribeBegan(const Object* target, std::string_view operation) {
    Unsubscribe(OnTouchBegan, target, operation);
}
void OnTouchObject::UnsubscribeEnded(const Object* target, std::string_view operation) {
    Unsubscribe(OnTouchEnded, target, operation);
}
void OnTouchObject::UnsubscribeMoved(const Object* target, std::string_view operation) {
    Unsubscribe(OnTouchMoved, target, operation);
}

void OnTouchObject::OnTouch(OnTouchCamera::TouchType touchType, Vec2 position) {
    switch (touchType) {
        case OnTouchCamera::TouchType::Began: Invoke(OnTouchBegan, position); break;
        case OnTouchCamera::TouchType::Ended: Invoke(OnTouchEnded, position); break;
        case OnTouchCamera::TouchType::Moved: Invoke(OnTouchMoved, position); break;
        default: break;
    }
}

GROVE_COMPONENT(OnTouchObject)

}  // namespace grove
