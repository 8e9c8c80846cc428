// The level-complete window: its backdrop comes up and its panel grows along a curve, a branch
// animation plays and the collected leaves turn one after another; Home, Restart and Next hand
// control back through the actions they were given, and the window shrinks away and destroys
// itself.
#pragma once

#include <string>
#include <vector>

#include "anim/ColorAnimation.h"
#include "host/animator/Animator.h"
#include "host/gui/Button.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Callback.h"
#include "host/runtime/Curve.h"
#include "host/scene/Component.h"

namespace grove {

class WindowCompletePuzzle : public Component {
public:
    // The panel whose local scale the curves drive.
    Ref<SceneObject> Window;
    Curve CreateAnimation = Curve::Linear(0, 0, 1, 1);
    Curve CloseAnimation = Curve::Linear(0, 1, 1, 0);
    Ref<Button> ButtonHome;
    Ref<Button> ButtonRestart;
    // Hidden after the last level.
    Ref<Button> ButtonNext;
    float DelayBetweenLeafs = 1;
    Ref<ColorAnimation> BackColor;
    Ref<Animator> Branch;
    std::string BranchShow;
    // Three each, in order, at the same places.
    std::vector<Ref<SceneObject>> EmptyLeafs;
    std::vector<Ref<SceneObject>> CollectLeafs;
    bool animCreate = false;
    float timerCreate = 0;
    bool endAnimCreate = false;
    bool animClose = false;
    float timerClose = 0;
    bool endAnimClose = false;
    int collect_stars = 0;
    // Filled by ShowWindow; empty on a copy, so that a clone of an open window runs none of its
    // actions.
    Fresh<CallbackList> eventPressHome;
    Fresh<CallbackList> eventPressRestart;
    Fresh<CallbackList> eventPressNext;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Right after cloning, before the first frame.
    void ShowWindow(int complete_level, int count_stars, Callback funcPressHome, Callback funcPressRestart,
                    Callback funcPressNext);
    void PressHome();
    void PressRestart();
    void PressNext();

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    void ShowStars();
    Routine AnimationStars();
    void CloseWindow();
    void SetWindowScale(float v);
    void TurnLeaf(int index);
};

}  // namespace grove
