#include "level/TutorialOnLevel.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"
#include "persistence/SavedGame.h"

namespace grove {

void TutorialOnLevel::OnFirstFrame() {
    counter = 100;
    SavedGame& saved = SavedGame::Shared();
    if (LevelNum == 0 && saved.GetTutorial_1()) counter = 0;
    if (LevelNum == 1 && saved.GetTutorial_2()) counter = 0;
    ShowNext();
}

void TutorialOnLevel::DestroyBlock() {
    counter += 1;
    ShowNext();
}

void TutorialOnLevel::ShowNext() {
    // All off first, so that an object listed in both groups ends up shown by its current stage.
    for (auto& o : Tap1)
        if (o) o->SetActive(false);
    for (auto& o : Tap2)
        if (o) o->SetActive(false);
    if (counter == 0)
        for (auto& o : Tap1)
            if (o) o->SetActive(true);
    if (counter == 1)
        for (auto& o : Tap2)
            if (o) o->SetActive(true);
}

void TutorialOnLevel::Fields(FieldVisitor& v) {
    v("LevelNum", LevelNum);
    v("Tap1", Tap1);
    v("Tap2", Tap2);
    v("counter", counter);
}

GROVE_COMPONENT(TutorialOnLevel)

}  // namespace grove
