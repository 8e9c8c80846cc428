// The screen flow controller: decides whether the menu's level grid or a level in play is shown,
// which play buttons are up, and which level is open. Every change of screen runs through the
// transition, whose centre action swaps what is shown. It also saves a completed level, opens the
// completion window, applies the rate-or-advert rule, and unlocks hints with a rewarded video.
// Registers itself as the shared instance when created.
#pragma once

#include "host/gui/Button.h"
#include "host/scene/Component.h"

namespace grove {

class MainScrollView;
class Transition;

class UIManager : public Component {
public:
    // Every reference but the grid and the transition may be left empty.
    Ref<Button> ButtonRestart;
    Ref<Button> ButtonHelp;
    Ref<Button> ButtonHome;
    // Only shown and hidden here; its press toggles the sound.
    Ref<Button> ButtonSound;
    // Over the help button from the second restart of a level without hints.
    Ref<SceneObject> LightButtonHelp;
    Ref<MainScrollView> _MainScrollView;
    Ref<SceneObject> Head_text;
    Ref<Transition> _Transition;
    // The iOS counts are kept for that platform; this build reads the Android ones.
    int RateComplete_1_IOS = 3;
    int RateComplete_2_IOS = 5;
    int RateComplete_3_IOS = 7;
    int AdsInterComplete_IOS = 5;
    // Completion counts that show the rate prompt, and the count from which an interstitial shows
    // whenever the prompt does not.
    int RateComplete_1_ANDROID = 3;
    int RateComplete_2_ANDROID = 5;
    int RateComplete_3_ANDROID = 7;
    int AdsInterComplete_ANDROID = 5;
    // 0-based index of the level in play, or last asked for.
    int openNumPuzzle = 0;
    // Restarts since the level was last chosen from the grid or with Next.
    int countRestartLevel = 0;

    // The registered controller, or nullptr while none is in the scene.
    static UIManager* Shared();

    void OnCreate() override;
    void OnFirstFrame() override;

    // Opens level `num` (a grid item, or the completion window's Next).
    void PressItemScrollView(int num);
    // Restarts the level in play, unless a transition runs or the grid is shown. Virtual, like the
    // two completion calls, so that a test of the level can stand in a recording controller.
    virtual void RestartGame();
    // The last seed has completed: save, hide the play buttons, store the next level.
    virtual void CompleteLevelBeforeWait();
    // The game manager's wait is over: open the completion window.
    virtual void CompleteLevelAfterWait();
    void WindowCompleteCallBackNext();
    void WindowCompleteCallBackHome();
    // The rate prompt or an interstitial, by the completion count.
    void ShowAdsOrRate(bool show_rate);

    void Fields(FieldVisitor& v) override;

private:
    void PressButtonRestart();
    void PressButtonHome();
    void PressButtonHelp();
    void CallBackAdsRewardHelp();
    void StartAppCenterTransition();
    void PressItemScrollViewCenterTransition();
    void RestartCenterTransition();
    void PressButtonHomeCenterTransition();

    void ShowMenuLayout();
    // Restart, home and sound shown, the help button by the hint flag; the grid side hidden.
    void ShowPlayLayout();
    void ShowHelpButtonByHints();
    bool GridShown() const;
    int LevelCount() const;
    Callback Action(void (UIManager::*operation)());

    static inline Ref<UIManager> uIManager;
};

}  // namespace grove
