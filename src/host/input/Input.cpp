/*
 * Forwards each static call to the InputSystem of the current host, looked up anew every time, so
 * nothing is cached here that could outlive a host. When there is none, reads return neutral
 * values and fed touches are dropped without a message.
 */
#include "host/input/Input.h"

namespace grove {

int Input::touchCount() {
    auto* in = InputSystem::Current();
    return in ? in->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    auto* in = InputSystem::Current();
    // The empty Touch covers only a missing system; with one running, `index` must be below
    // touchCount(), which InputSystem asserts.
    return in ? in->GetTouch(index) : Touch{};
}

Vec2 Input::mousePosition() {
    auto* in = InputSystem::Current();
    return in ? in->mousePosition() : Vec2{};
}

bool Input::GetMouseButton(int button) {
    auto* in = InputSystem::Current();
    return in && in->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    auto* in = InputSystem::Current();
    return in && in->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    auto* in = InputSystem::Current();
    return in && in->GetMouseButtonUp(button);
}

Vec2 Input::mouseScrollDelta() {
    auto* in = InputSystem::Current();
    return in ? in->mouseScrollDelta() : Vec2{};
}

void Input::TouchDown(float x, float y, int fingerId) {
    if (auto* in = InputSystem::Current()) in->TouchDown(x, y, fingerId);
}

void Input::TouchMove(float x, float y, int fingerId) {
    if (auto* in = InputSystem::Current()) in->TouchMove(x, y, fingerId);
}

void Input::TouchUp(float x, float y, int fingerId) {
    if (auto* in = InputSystem::Current()) in->TouchUp(x, y, fingerId);
}

void Input::TouchCancel(int fingerId) {
    if (auto* in = InputSystem::Current()) in->TouchCancel(fingerId);
}

}  // namespace grove
