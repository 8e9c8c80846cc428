/*
 * Runs the level-complete window as two timed scale curves that the frame hook advances.
 * ShowWindow stores the actions and the star count and arms the opening; the first-frame hook
 * wires the buttons and sets the panel to scale 0. When the opening ends, a routine turns the
 * leaves. A press runs its stored action and then arms the closing curve, at whose end the window
 * destroys its own object.
 */
#include "ui/WindowCompletePuzzle.h"

#include "audio/SoundController.h"
#include "flow/GameManager.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void WindowCompletePuzzle::ShowWindow(int complete_level, int count_stars, Callback funcPressHome,
                                      Callback funcPressRestart, Callback funcPressNext) {
    GameManager* gm = GameManager::Shared();
    const int levels = gm ? int(gm->Levels.size()) : 0;
    // Indices start at 0, so the last level is levels - 1: with 10 levels, index 8 keeps Next and
    // index 9 hides it. Without a manager levels is 0, and Next is hidden for every index from 0
    // up.
    if (complete_level > levels - 2 && ButtonNext) ButtonNext->gameObject().SetActive(false);

    eventPressHome->Add(std::move(funcPressHome));
    eventPressRestart->Add(std::move(funcPressRestart));
    eventPressNext->Add(std::move(funcPressNext));

    animCreate = true;
    collect_stars = count_stars;
    if (BackColor) BackColor->ColorTo();
}

void WindowCompletePuzzle::OnFirstFrame() {
    if (ButtonHome) ButtonHome->onClick.Add(Callback(this, [this] { PressHome(); }));
    if (ButtonRestart) ButtonRestart->onClick.Add(Callback(this, [this] { PressRestart(); }));
    if (ButtonNext) ButtonNext->onClick.Add(Callback(this, [this] { PressNext(); }));

    // Sets the starting state whatever the template shows; TurnLeaf later swaps the pairs one by
    // one.
    for (auto& leaf : EmptyLeafs) SetShown(leaf, true);
    for (auto& leaf : CollectLeafs) SetShown(leaf, false);
    SetWindowScale(0);
    SoundController::Shared().ShowWindowComplete();
}

void WindowCompletePuzzle::OnFrame() {
    // The curve is read at the time reached before this frame's delta; the exact end value comes
    // in the first frame whose timer has reached the curve's length.
    if (animCreate) {
        if (timerCreate < CreateAnimation.Length()) {
            // With a curve of length 1 and frames of 0.4 s, the scale is read at 0, 0.4 and 0.8,
            // and the fourth frame sets exactly 1.
            SetWindowScale(CreateAnimation.Evaluate(timerCreate));
            // Raised by each step along the curve, this flag admits the end branch, which lowers
            // it again so that ShowStars runs once.
            endAnimCreate = true;
            timerCreate += Time::deltaTime();
        } else if (endAnimCreate) {
            endAnimCreate = false;
            SetWindowScale(1);
            animCreate = false;
            ShowStars();
        }
    }
    // Second, so that a press during the opening has the closing curve set the scale.
    if (animClose) {
        if (timerClose < CloseAnimation.Length()) {
            SetWindowScale(CloseAnimation.Evaluate(timerClose));
            endAnimClose = true;
            timerClose += Time::deltaTime();
        } else if (endAnimClose) {
            animClose = false;
            endAnimClose = false;
            SetWindowScale(0);
            // Both flags are down by now, so another frame hook would not repeat this step.
            scene()->Destroy(&gameObject());
        }
    }
}

void WindowCompletePuzzle::ShowStars() {
    if (Branch && !BranchShow.empty()) Branch->Play(BranchShow);
    StartRoutine(AnimationStars());
}

Routine WindowCompletePuzzle::AnimationStars() {
    // Always two delays, whatever the count; a count above three turns the same three leaves.
    if (collect_stars > 0) TurnLeaf(0);
    // With a delay of 1, the leaves turn 0, 1 and 2 seconds after the opening ends. For two stars
    // the second wait still runs, with nothing to turn after it.
    co_await Wait::Seconds(DelayBetweenLeafs);
    if (collect_stars > 1) TurnLeaf(1);
    co_await Wait::Seconds(DelayBetweenLeafs);
    if (collect_stars > 2) TurnLeaf(2);
}

// The two lists are checked separately: one that is too short skips only its own half of the swap,
// and the sound plays either way.
void WindowCompletePuzzle::TurnLeaf(int index) {
    SoundController::Shared().WindowLeafs(index);
    if (index < int(EmptyLeafs.size())) SetShown(EmptyLeafs[index], false);
    if (index < int(CollectLeafs.size())) SetShown(CollectLeafs[index], true);
}

void WindowCompletePuzzle::PressHome() {
    eventPressHome->Invoke();
    CloseWindow();
}

void WindowCompletePuzzle::PressRestart() {
    eventPressRestart->Invoke();
    CloseWindow();
}

void WindowCompletePuzzle::PressNext() {
    // Home and Restart reach handlers that play the click themselves; Next's does not.
    SoundController::Shared().Click();
    eventPressNext->Invoke();
    CloseWindow();
}

// Only arms the closing; the frame hook does the rest, so the object outlives the button handler
// that called this. The backdrop fades alongside the shrinking panel.
void WindowCompletePuzzle::CloseWindow() {
    animClose = true;
    if (BackColor) BackColor->ColorOut();
}

void WindowCompletePuzzle::SetWindowScale(float v) {
    // Scales the panel in its plane only; z stays 1.
    if (Window) Window->transform().SetLocalScale({v, v, 1});
}

// Reaches by name the same methods as the buttons, so sounds, actions and closing are alike; an
// unknown name changes nothing and returns false.
bool WindowCompletePuzzle::Call(std::string_view operation) {
    if (operation == "PressHome") PressHome();
    else if (operation == "PressRestart") PressRestart();
    else if (operation == "PressNext") PressNext();
    else return false;
    return true;
}

void WindowCompletePuzzle::Fields(FieldVisitor& v) {
    v("Window", Window);
    v("CreateAnimation", CreateAnimation);
    v("CloseAnimation", CloseAnimation);
    v("ButtonHome", ButtonHome);
    v("ButtonRestart", ButtonRestart);
    v("ButtonNext", ButtonNext);
    v("DelayBetweenLeafs", DelayBetweenLeafs);
    v("BackColor", BackColor);
    v("Branch", Branch);
    v("BranchShow", BranchShow);
    v("EmptyLeafs", EmptyLeafs);
    v("CollectLeafs", CollectLeafs);
    v("animCreate", animCreate);
    v("timerCreate", timerCreate);
    v("endAnimCreate", endAnimCreate);
    v("animClose", animClose);
    v("timerClose", timerClose);
    v("endAnimClose", endAnimClose);
    v("collect_stars", collect_stars);
    v("eventPressHome", *eventPressHome);
    v("eventPressRestart", *eventPressRestart);
    v("eventPressNext", *eventPressNext);
}

GROVE_COMPONENT(WindowCompletePuzzle)

}  // namespace grove
