// Makes an object touchable: holds the handlers for the begin, end and moves of a touch that began
// on the object, and forwards each event to its list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/Math.h"
#include "host/scene/Component.h"
#include "level/OnTouchCamera.h"

namespace grove {

// An operation of an object that takes the touch's world position. It does nothing once its
// object is gone; `operation` names it so that it can be unsubscribed.
struct TouchHandler {
    RefBase target;
    std::string operation;
    std::function<void(Vec2)> call;
};
using OnTouchBeganHandler = TouchHandler;
using OnTouchEndedHandler = TouchHandler;
using OnTouchMovedHandler = TouchHandler;

class OnTouchObject : public Component {
public:
    std::vector<OnTouchBeganHandler> OnTouchBegan;
    std::vector<OnTouchEndedHandler> OnTouchEnded;
    std::vector<OnTouchMovedHandler> OnTouchMoved;

    OnTouchObject() = default;
    // Handlers belong to the subscribers of the original; a copy starts with none.
    OnTouchObject(const OnTouchObject& o) : Component(o) {}

    void SubscribeBegan(const Object* target, std::string operation, std::function<void(Vec2)> call);
    void SubscribeEnded(const Object* target, std::string operation, std::function<void(Vec2)> call);
    void SubscribeMoved(const Object* target, std::string operation, std::function<void(Vec2)> call);
    void UnsubscribeBegan(const Object* target, std::string_view operation);
    void UnsubscribeEnded(const Object* target, std::string_view operation);
    void UnsubscribeMoved(const Object* target, std::string_view operation);

    // Calls the list that matches the event kind, in order of subscription; Empty calls nothing.
    void OnTouch(OnTouchCamera::TouchType touchType, Vec2 position);
};

}  // namespace grove
