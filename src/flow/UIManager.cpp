/*
 * Steers the player between the level grid, a level in play and the completion window. A button
 * handler does what must happen at once, such as stopping play or saving, and passes a centre
 * action to Transition; that action changes the controls and the level while the screen is
 * covered. GameManager calls in when a level is finished, before and after its pause. The handlers
 * and centre actions share openNumPuzzle, the level they act on, so it has to be set before a
 * transition is requested.
 */
#include "flow/UIManager.h"

#include <string>

#include "audio/SoundController.h"
#include "flow/GameManager.h"
#include "flow/Transition.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "level/Help.h"
#include "persistence/SavedGame.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/NoAdsMessage.h"
#include "services/RateAppController.h"
#include "ui/MainScrollView.h"
#include "ui/WindowsController.h"

namespace grove {
namespace {
// Takes either kind of reference: a component switches the object it sits on, a scene object
// switches itself. A null object fails both casts, so an unset reference is passed over.
void SetShown(const RefBase& ref, bool shown) {
    Object* o = ref.GetObject();
    if (auto* c = dynamic_cast<Component*>(o)) c->gameObject().SetActive(shown);
    else if (auto* so = dynamic_cast<SceneObject*>(o)) so->SetActive(shown);
}

// Counts as off when the scene has no Help, and the help button is then shown.
bool HintsOn() {
    Help* help = Help::Shared();
    return help && help->GetEnableHelp();
}

void SetEnableGame(bool enable) {
    if (GameManager* gm = GameManager::Shared()) gm->SetEnableGame(enable);
}
}  // namespace

UIManager* UIManager::Shared() { return uIManager.get(); }

void UIManager::OnCreate() { uIManager = this; }

void UIManager::OnFirstFrame() {
    if (!_MainScrollView || !_Transition)
        Log::Error("FLOW", gameObject().Path() + ": _MainScrollView and _Transition must be set; screens that need " +
                               "them will not change");

    if (ButtonRestart) ButtonRestart->onClick.Add(Action(&UIManager::PressButtonRestart));
    if (ButtonHelp) ButtonHelp->onClick.Add(Action(&UIManager::PressButtonHelp));
    if (ButtonHome) ButtonHome->onClick.Add(Action(&UIManager::PressButtonHome));
    // The controls start hidden and stay so until the centre of the first transition, where the
    // saved state decides between the grid and a level.
    SetShown(ButtonRestart, false);
    SetShown(ButtonHelp, false);
    SetShown(ButtonHome, false);

    SetShown(ButtonSound, false);
    SetShown(Head_text, false);
    SetShown(LightButtonHelp, false);
    SetShown(_MainScrollView, false);
    if (_Transition) _Transition->TransitionStartApp(Action(&UIManager::StartAppCenterTransition));
}

// ---- Screen changes -----------------------------------------------------------------------------

void UIManager::StartAppCenterTransition() {
    SavedGame& saved = SavedGame::Shared();
    if (saved.GetStateGame() == SavedGame::StateGame::Menu) {
        ShowMenuLayout();
        return;
    }
    SetShown(_MainScrollView, false);
    SetShown(Head_text, false);
    SetShown(ButtonRestart, true);
    SetShown(ButtonHome, true);
    SetShown(ButtonSound, true);
    openNumPuzzle = saved.GetSaveOpenPuzzle();
    // A stored index beyond the level list (a store from a build with more levels, or an edited
    // one) would select no template; the nearest level that exists opens instead.
    const int levels = LevelCount();
    // With 30 levels, a stored 40 opens level 29 and a stored -3 opens level 0. With no levels
    // there is nothing to clamp to, and the selection below is skipped too.
    if (levels > 0 && (openNumPuzzle < 0 || openNumPuzzle >= levels)) {
        const int nearest = openNumPuzzle < 0 ? 0 : levels - 1;
        Log::Error("FLOW", "stored level " + std::to_string(openNumPuzzle) + " is not among the " +
                               std::to_string(levels) + " levels; opening level " + std::to_string(nearest));
        openNumPuzzle = nearest;
    }
    if (GameManager* gm = GameManager::Shared()) {
        gm->SetEnableGame(true);
        if (levels > 0) gm->SelectLevelOnMenu(openNumPuzzle);
    }
    // Selecting may have switched hints on.
    ShowHelpButtonByHints();
}

void UIManager::PressItemScrollView(int num) {
    openNumPuzzle = num;
    // The restart count belongs to one level, so opening a level from the grid or through Next
    // begins it again.
    countRestartLevel = 0;
    if (_Transition) _Transition->TransitionShowLevel(Action(&UIManager::PressItemScrollViewCenterTransition));
    // Saved at the press and not at the centre, so an app closed during the animation comes back
    // to the chosen level.
    SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Game, num);
}

void UIManager::PressItemScrollViewCenterTransition() {
    SetShown(_MainScrollView, false);
    SetShown(ButtonRestart, true);
    SetShown(ButtonHome, true);
    SetShown(ButtonSound, true);
    SetShown(Head_text, false);
    if (GameManager* gm = GameManager::Shared()) {
        gm->SetEnableGame(true);
        // Reads the number stored at the press, since a centre action takes no arguments.
        gm->SelectLevelOnMenu(openNumPuzzle);
    }
    ShowHelpButtonByHints();
}

void UIManager::PressButtonRestart() {
    SoundController::Shared().Click();
    // Completing a level may already have stored the next one. If level 4 was just finished the
    // store holds 5, and a restart from the window puts it back to 4.
    SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Game, openNumPuzzle);
    RestartGame();
}

void UIManager::RestartGame() {
    // The level may ask at any moment (a seed out of bounds): only a level in play restarts.
    if (!_Transition || _Transition->IsTransition() || GridShown()) return;
    // Stops counting at once; stars and seeds that arrive while the screen closes no longer change
    // the result. The centre action turns it on again just before the level is rebuilt.
    SetEnableGame(false);
    _Transition->TransitionShowLevel(Action(&UIManager::RestartCenterTransition));
    // Reached only by an accepted request, so calls turned away above do not bring the highlight
    // of the help button closer.
    countRestartLevel += 1;
}

void UIManager::RestartCenterTransition() {
    SetShown(ButtonRestart, true);
    ShowHelpButtonByHints();
    SetShown(ButtonHome, true);
    SetShown(ButtonSound, true);
    if (GameManager* gm = GameManager::Shared()) {
        gm->SetEnableGame(true);
        // RestartLevel keeps the hint setting as it is. SelectLevelOnMenu would first switch hints
        // off, and those earned by a video would be lost in the restart that follows it.
        gm->RestartLevel();
    }
    // From the second restart of the same level on, not the first.
    if (!HintsOn() && countRestartLevel >= 2) SetShown(LightButtonHelp, true);
}

void UIManager::PressButtonHome() {
    SoundController::Shared().Click();
    // Play and hints end at the press, while the level itself stays in place until the screen is
    // covered. The completion window's Home callback takes this path as well.
    SetEnableGame(false);
    if (Help* help = Help::Shared()) help->EnableHelp(false);
    if (_Transition) _Transition->TransitionShowLevel(Action(&UIManager::PressButtonHomeCenterTransition));
}

void UIManager::PressButtonHomeCenterTransition() {
    // Removed without a replacement, unlike a restart, because the grid takes its place.
    if (GameManager* gm = GameManager::Shared()) gm->DestroyLevel();
    SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Menu, 0);
    SetShown(_MainScrollView, true);
    // A level completed just before shows its new leaves and unlocks the next item.
    if (_MainScrollView) _MainScrollView->ItemsParams();
    SetShown(ButtonRestart, false);
    SetShown(ButtonHelp, false);
    SetShown(ButtonHome, false);
    SetShown(ButtonSound, false);
    SetShown(Head_text, true);
    SetShown(LightButtonHelp, false);
}

// ---- Completion ---------------------------------------------------------------------------------

void UIManager::CompleteLevelBeforeWait() {
    if (Help* help = Help::Shared()) help->EnableHelp(false);
    SavedGame& saved = SavedGame::Shared();
    // Finishing one of the first three levels records its tutorial as done, the flag
    // SelectLevelOnMenu checks before turning hints on by itself.
    if (openNumPuzzle == 0) saved.SetTutorial_1();
    if (openNumPuzzle == 1) saved.SetTutorial_2();
    if (openNumPuzzle == 2) saved.SetTutorial_3();
    GameManager* gm = GameManager::Shared();
    // Stored before the pause, so closing the app during the wait does not lose the completion or
    // its stars.
    saved.SetCompletePuzzle(openNumPuzzle, gm ? gm->GetCollectStarOnLevel() : 0);

    // With the controls gone, the player cannot use them to restart or leave during the pause
    // before the window.
    SetShown(ButtonHelp, false);
    SetShown(ButtonRestart, false);
    SetShown(ButtonHome, false);
    SetShown(ButtonSound, false);
    SetShown(LightButtonHelp, false);

    // An app closed while the window is up reopens the next level; after the last level it
    // reopens this one.
    if (openNumPuzzle + 1 < LevelCount()) saved.SaveStateGame(SavedGame::StateGame::Game, openNumPuzzle + 1);
}

void UIManager::CompleteLevelAfterWait() {
    WindowsController* windows = WindowsController::Shared();
    if (!windows) return;
    GameManager* gm = GameManager::Shared();
    // The star count is read again here, so stars collected during the pause show in the window
    // although the save above was made without them.
    windows->ShowWindowCompletePuzzle(openNumPuzzle, gm ? gm->GetCollectStarOnLevel() : 0,
                                      Action(&UIManager::WindowCompleteCallBackHome),
                                      Action(&UIManager::PressButtonRestart),
                                      Action(&UIManager::WindowCompleteCallBackNext));
}

void UIManager::WindowCompleteCallBackNext() {
    // The index is checked first, so the last level never asks for one beyond the list.
    if (openNumPuzzle + 1 < LevelCount()) PressItemScrollView(openNumPuzzle + 1);
    ShowAdsOrRate(true);
}

void UIManager::WindowCompleteCallBackHome() {
    PressButtonHome();
    ShowAdsOrRate(true);
}

void UIManager::ShowAdsOrRate(bool show_rate) {
    const int c = SavedGame::Shared().GetCompleteCounter();
    // The rating prompt needs an exact match with one of three counts and returns, so it never
    // shares a moment with an advert. If rating were set to 5 and adverts to 3, count 5 would ask
    // for a rating and counts 4 and 6 would ask for an advert.
    if (show_rate && (c == RateComplete_1_ANDROID || c == RateComplete_2_ANDROID || c == RateComplete_3_ANDROID)) {
        RateAppController::Shared().ShowRate();
        return;
    }
    if (c >= AdsInterComplete_ANDROID)
        if (AdsController* ads = AdsController::Shared()) ads->ShowInterstitial();
}

// ---- Hints for a rewarded video -----------------------------------------------------------------

void UIManager::PressButtonHelp() {
    SoundController::Shared().Click();
    AdsController* ads = AdsController::Shared();
    if (ads && ads->IsRewardReady()) {
        // Hints are granted in the callback, not here, so pressing the button alone changes
        // nothing in the level.
        ads->ShowRewardVideo(Action(&UIManager::CallBackAdsRewardHelp));
        return;
    }
    NoAdsMessage::Show();
}

void UIManager::CallBackAdsRewardHelp() {
    SetShown(ButtonHelp, false);
    SetShown(LightButtonHelp, false);
    Help* help = Help::Shared();
    // Must come before the restart below: its centre action asks whether hints are on to decide
    // about the help button and its highlight.
    if (help) help->EnableHelp(true);
    // Blocks already gone would leave the solution order behind: start the level over with hints.
    if (help && help->GetCountRemovedBlocks() != 0) PressButtonRestart();
    else if (help) help->ShowNextObjectHelp();
    if (AnalyticsController* analytics = AnalyticsController::Shared()) analytics->SendAnalyticsAds("help", openNumPuzzle);
}

// ---- Helpers ------------------------------------------------------------------------------------

void UIManager::ShowMenuLayout() {
    SetShown(_MainScrollView, true);
    SetShown(Head_text, true);
    SetShown(ButtonRestart, false);
    SetShown(ButtonHelp, false);
    SetShown(ButtonHome, false);
    SetShown(ButtonSound, false);
}

void UIManager::ShowHelpButtonByHints() { SetShown(ButtonHelp, !HintsOn()); }

// Checks the whole hierarchy, so a grid under a hidden parent does not count as shown.
bool UIManager::GridShown() const { return _MainScrollView && _MainScrollView->gameObject().activeInHierarchy(); }

// Gives 0 without a manager, which the callers treat as no level to clamp to and no next level.
int UIManager::LevelCount() const {
    GameManager* gm = GameManager::Shared();
    return gm ? int(gm->Levels.size()) : 0;
}

// Binds a member function directly, so the handlers here need no operation names like those
// Transition resolves in Call.
Callback UIManager::Action(void (UIManager::*operation)()) {
    return Callback(this, [this, operation] { (this->*operation)(); });
}

void UIManager::Fields(FieldVisitor& v) {
    v("ButtonRestart", ButtonRestart);
    v("ButtonHelp", ButtonHelp);
    v("ButtonHome", ButtonHome);
    v("ButtonSound", ButtonSound);
    v("LightButtonHelp", LightButtonHelp);
    v("_MainScrollView", _MainScrollView);
    v("Head_text", Head_text);
    v("_Transition", _Transition);
    v("RateComplete_1_IOS", RateComplete_1_IOS);
    v("RateComplete_2_IOS", RateComplete_2_IOS);
    v("RateComplete_3_IOS", RateComplete_3_IOS);
    v("AdsInterComplete_IOS", AdsInterComplete_IOS);
    v("RateComplete_1_ANDROID", RateComplete_1_ANDROID);
    v("RateComplete_2_ANDROID", RateComplete_2_ANDROID);
    v("RateComplete_3_ANDROID", RateComplete_3_ANDROID);
    v("AdsInterComplete_ANDROID", AdsInterComplete_ANDROID);
    // The open level and its restart count are visited along with the designer's settings, so
    // whatever walks the fields sees the running state too.
    v("openNumPuzzle", openNumPuzzle);
    v("countRestartLevel", countRestartLevel);
}

GROVE_COMPONENT(UIManager)

}  // namespace grove
