/*
 * Fills one grid square from the saved game and answers its button. ItemParam hides every image
 * first, then turns on either the lock or the number with its leaves, so it can be called again to
 * refresh a square. It also leaves the index, the manager and `lock_item` for Press, which works
 * from these and does not read the saved game again.
 */
#include "ui/ItemScrollView.h"

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "flow/UIManager.h"
#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"
#include "persistence/SavedGame.h"

namespace grove {
namespace {
constexpr int kLeafPlaces = 3;

// Takes the common base so that one function serves images and texts; when the cast gives null,
// nothing is done.
void SetShown(const RefBase& ref, bool shown) {
    if (auto* c = dynamic_cast<Component*>(ref.GetObject())) c->gameObject().SetActive(shown);
}
}  // namespace

void ItemScrollView::OnCreate() { _Button = GetComponent<Button>(); }

void ItemScrollView::OnFirstFrame() {
    if (_Button) _Button->onClick.Add(Callback(this, [this] { Press(); }));
}

void ItemScrollView::ItemParam(int num_, UIManager* uIManager) {
    _UIManager = uIManager;
    num = num_;

    SetShown(imageLock, false);
    SetShown(Number, false);
    for (auto& leaf : LeafsComplete) SetShown(leaf, false);
    for (auto& leaf : LeafsNotComplete) SetShown(leaf, false);

    SavedGame& saved = SavedGame::Shared();
    // Index 0 is never locked; any other needs the level before it, so index 4 asks about puzzle
    // 3.
    if (num > 0 && !saved.GetCompletePuzzle(num - 1)) {
        lock_item = true;
        SetShown(imageLock, true);
        return;
    }
    lock_item = false;
    SetShown(Number, true);
    if (Number) Number->text = std::to_string(num + 1);

    // A stored count comes from outside: one above three (a level built with more leaves, or an
    // edited store) shows three collected, and a negative one shows none.
    const int k = std::clamp(saved.GetStarsCompletePuzzle(num), 0, kLeafPlaces);
    for (int i = 0; i < k && i < int(LeafsComplete.size()); ++i) SetShown(LeafsComplete[i], true);
    // Starts where the collected leaves stop, so no place shows both: with k = 2, places 0 and 1
    // are collected and place 2 is missing.
    for (int i = k; i < kLeafPlaces && i < int(LeafsNotComplete.size()); ++i) SetShown(LeafsNotComplete[i], true);
}

void ItemScrollView::Press() {
    SoundController::Shared().Click();
    // A locked item still makes the click sound but opens nothing.
    if (!lock_item && _UIManager) _UIManager->PressItemScrollView(num);
}

bool ItemScrollView::Call(std::string_view operation) {
    if (operation != "Press") return false;
    Press();
    return true;
}

void ItemScrollView::Fields(FieldVisitor& v) {
    v("LeafsComplete", LeafsComplete);
    v("LeafsNotComplete", LeafsNotComplete);
    v("Number", Number);
    v("imageLock", imageLock);
    v("_UIManager", _UIManager);
    v("num", num);
    v("_Button", _Button);
    v("lock_item", lock_item);
}

GROVE_COMPONENT(ItemScrollView)

}  // namespace grove
