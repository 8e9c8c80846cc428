/*
 * Builds, clears and keeps count of the level in play. Selecting or restarting starts CreateLevel,
 * which swaps the old clone for a new one and zeroes the counters; seeds are then added and taken
 * off as they complete. Once none remain, DelayTreeComplete calls UIManager before and after a
 * pause. The enable_game flag gates the counting of stars and completed seeds, and every step of
 * that ending.
 */
#include "flow/GameManager.h"

#include <string>

#include "flow/UIManager.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "level/Help.h"
#include "persistence/SavedGame.h"

namespace grove {

GameManager* GameManager::Shared() { return gm.get(); }

void GameManager::OnCreate() { gm = this; }

void GameManager::SelectLevelOnMenu(int select) {
    Help* help = Help::Shared();
    // Hints left on by the level before are cleared first, so a level whose tutorial is not due
    // starts without them.
    if (help) help->EnableHelp(false);
    SavedGame& saved = SavedGame::Shared();
    bool tutorialDue = (select == 0 && saved.GetTutorial_1()) || (select == 1 && saved.GetTutorial_2()) ||
                       (select == 2 && saved.GetTutorial_3());
    if (tutorialDue && help) help->EnableHelp(true);
    SelectLevel = select;
    StartRoutine(CreateLevel());
}

void GameManager::RestartLevel() { StartRoutine(CreateLevel()); }

void GameManager::DestroyLevel() {
    if (currentLevel) {
        scene()->Destroy(currentLevel.get());
        currentLevel = nullptr;
    }
}

Routine GameManager::CreateLevel() {
    if (currentLevel) scene()->Destroy(currentLevel.get());
    // The old clone is given up before this wait and the new one made after it, which leaves a
    // physics step between the two levels.
    co_await Wait::NextPhysicsStep();

    const bool inRange = SelectLevel >= 0 && SelectLevel < int(Levels.size());
    const Template* level = inRange ? Levels[std::size_t(SelectLevel)].get() : nullptr;
    if (!level) {
        // Callers check the index against Levels; an empty slot is a hole in the scene's data.
        Log::Error("LEVEL", "GameManager.Levels[" + std::to_string(SelectLevel) + "] of " +
                                std::to_string(Levels.size()) + " is not a level template; no level is built");
        currentLevel = nullptr;
        co_return;
    }
    SceneObject* clone = scene()->Instantiate(*level);
    currentLevel = clone;
    clone->transform().SetPosition({0, 0, 0});

    // Zeroed after the clone is made, so only seeds added from here on count.
    countSeedsOnLevel = 0;
    collectStars = 0;

    if (Help* help = Help::Shared()) help->CreateLevel(clone);
}

void GameManager::AddCountSeed() { countSeedsOnLevel += 1; }

void GameManager::CollectStar() {
    if (enable_game) collectStars += 1;
}

void GameManager::CompleteSeed() {
    if (!enable_game) return;
    countSeedsOnLevel -= 1;
    // With two seeds added, the first completion leaves 1 and the second leaves 0, which starts
    // the ending.
    if (countSeedsOnLevel <= 0) StartRoutine(DelayTreeComplete());
}

Routine GameManager::DelayTreeComplete() {
    // Play may stop counting during the wait (restart, home): each step reads the flag again.
    if (enable_game)
        if (UIManager* ui = UIManager::Shared()) ui->CompleteLevelBeforeWait();
    if (enable_game) co_await Wait::Seconds(TimeEndLevel);
    if (enable_game)
        if (UIManager* ui = UIManager::Shared()) ui->CompleteLevelAfterWait();
}

void GameManager::Fields(FieldVisitor& v) {
    v("Levels", Levels);
    v("TimeEndLevel", TimeEndLevel);
    v("SelectLevel", SelectLevel);
    v("currentLevel", currentLevel);
    v("countSeedsOnLevel", countSeedsOnLevel);
    v("collectStars", collectStars);
    v("enable_game", enable_game);
}

GROVE_COMPONENT(GameManager)

}  // namespace grove
