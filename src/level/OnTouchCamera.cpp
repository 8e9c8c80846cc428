/*
 * Turns raw input into events for one picked object. Once the start delay has passed, each frame
 * translates touch 0 into a TouchType and a world position. Began casts a ray and stores a
 * touchable hit in workObject; Moved and Ended go to that stored object wherever the finger is by
 * then, and Ended clears it.
 */
#include "level/OnTouchCamera.h"

#include "host/data/FieldVisitor.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/Camera.h"
#include "host/runtime/Host.h"
#include "host/scene/ComponentRegistry.h"
#include "level/OnTouchObject.h"

namespace grove {

template <>
struct EnumNames<OnTouchCamera::Find> {
    // The numbers have to stay equal to the enumerator values in OnTouchCamera.h.
    static constexpr EnumEntry entries[] = {{"_2D", 0}, {"_3D", 1}};
};

void OnTouchCamera::OnFirstFrame() {
    mainCamera = GetComponent<Camera>();
    // Overrides whatever value was loaded, so input stays ignored until the routine has waited
    // DelayEnableStart.
    touchEnable = false;
    StartRoutine(DelayStartTouchEnable());
}

Routine OnTouchCamera::DelayStartTouchEnable() {
    co_await Wait::Seconds(DelayEnableStart);
    touchEnable = true;
}

void OnTouchCamera::OnFrame() {
    if (!touchEnable || !mainCamera) return;
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    TouchType type;
    switch (touch.phase) {
        case TouchPhase::Began: type = TouchType::Began; break;
        // The host aborting a touch counts as lifting the finger.
        case TouchPhase::Ended:
        case TouchPhase::Canceled: type = TouchType::Ended; break;
        case TouchPhase::Moved: type = TouchType::Moved; break;
        // A phase not listed above, such as a finger resting still, sends no event.
        default: return;
    }

    Vec3 world;
    if (_2D_or_3D == Find::_2D) {
        Vec2 pointer = Input::mousePosition();
        world = mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    } else {
        const Host* host = Host::Current();
        // Dividing by the screen size turns pixels into viewport fractions: x = 540 on a screen
        // 1080 wide becomes 0.5. _Z_for_3D supplies the depth.
        world = mainCamera->ViewportToWorldPoint(
            {touch.position.x / float(host->screenWidth), touch.position.y / float(host->screenHeight), _Z_for_3D});
    }
    const Vec2 position{world.x, world.y};

    switch (type) {
        case TouchType::Began: {
            PhysicsWorld* physics = PhysicsWorld::Of(scene());
            if (!physics) return;
            SceneObject* picked = nullptr;
            if (_2D_or_3D == Find::_2D) {
                RaycastHit2D hit;
                // The ray starts at the touch point and runs down the 2D plane without limit, so a
                // collider lower than the finger can be picked too.
                if (physics->Raycast2D(position, {0, -1}, PhysicsWorld::kUnlimited, hit)) picked = hit.object.get();
            } else {
                // Picking follows the ray through the touched pixel, whereas the position passed
                // on lies at depth _Z_for_3D, so it need not be the point that was hit.
                Ray ray = mainCamera->ScreenPointToRay({touch.position.x, touch.position.y, 0});
                RaycastHit hit;
                if (physics->Raycast(ray.origin, ray.direction, PhysicsWorld::kUnlimited, hit)) picked = hit.object.get();
            }
            OnTouchObject* target = picked ? picked->GetComponent<OnTouchObject>() : nullptr;
            if (!target) return;
            target->OnTouch(TouchType::Began, position);
            workObject = picked;
            break;
        }
        case TouchType::Ended:
            // The object may have been destroyed since Began; the end of the touch is then
            // dropped.
            if (workObject) {
                if (auto* target = workObject->GetComponent<OnTouchObject>()) target->OnTouch(TouchType::Ended, position);
                workObject = nullptr;
            }
            break;
        case TouchType::Moved:
            if (workObject)
                if (auto* target = workObject->GetComponent<OnTouchObject>()) target->OnTouch(TouchType::Moved, position);
            break;
        default: break;
    }
}

void OnTouchCamera::Fields(FieldVisitor& v) {
    v("_2D_or_3D", _2D_or_3D);
    v("_Z_for_3D", _Z_for_3D);
    v("DelayEnableStart", DelayEnableStart);
    v("mainCamera", mainCamera);
    v("workObject", workObject);
    v("touchEnable", touchEnable);
}

GROVE_COMPONENT(OnTouchCamera)

}  // namespace grove
