// Hides every change of screen behind an animation: blocks input, closes over the screen, runs
// the waiting centre actions while it is covered, opens again and frees input. The first
// transition of a run also removes the logos and the start cover that stand in front from the
// first frame.
#pragma once

#include <string_view>
#include <vector>

#include "flow/TransitionAnimator.h"
#include "host/gui/Fresh.h"
#include "host/gui/Image.h"
#include "host/runtime/Callback.h"
#include "host/scene/Component.h"
#include "host/scene/Template.h"
#include "level/OnTouchCamera.h"

namespace grove {

class Transition : public Component {
public:
    // Switched off during a transition, so that no tap reaches the level.
    Ref<OnTouchCamera> TouchCamera;
    float TimeStartAppDelay = 0.3f;
    // Not read on this platform.
    float TimeStartAppDelay_iOS_12 = 0.3f;
    Ref<TransitionAnimator> transitionAnimator;
    // Full-screen; while it catches input no interface control under it can be pressed.
    Ref<Image> ImageLock;
    std::vector<Ref<SceneObject>> LogoImages;
    Ref<Template> StartFrezzPrefab;
    Ref<SceneObject> StartFrezzObject;
    float timerStartAppDelay = 0;
    bool check_transition = false;
    // Empty on a copy: a clone of a running transition must not run the original's actions again.
    Fresh<CallbackList> eventCenterAnimation;

    // Where the start cover stands: in front of the level.
    static constexpr Vec3 kStartFrezzPosition{0, -7, 12};

    void OnFirstFrame() override;

    // The start of the app: logos and cover stay up through a short delay, then a transition
    // runs funcCenter and removes them at its centre.
    void TransitionStartApp(Callback funcCenter);
    // An ordinary transition; funcCenter runs at its centre. An absent action adds nothing.
    void TransitionShowLevel(Callback funcCenter);
    // From the request until the open animation has ended.
    bool IsTransition() const { return check_transition; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine DelayTransitionStartApp();
    void EndCloseAnimation();
    void StartAppCenterAnimation();
    void EndOpenAnimation();
    void SetLock(bool catchesInput);
    void SetTouch(bool enabled);
};

}  // namespace grove
