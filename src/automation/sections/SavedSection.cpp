// The player's progress as the saved game reads it from the preference store: what a restart of
// the app would start from. Readable with the app closed.
#include "automation/StateDump.h"
#include "flow/GameManager.h"
#include "persistence/SavedGame.h"

namespace grove {
namespace {

// Every level of the game manager's list while the app runs. With the app closed: levels open one
// after another, so the completed ones form a run from level 0; the list covers that run and the
// first level after it (the one in play or next to open).
int LevelsToList(SavedGame& saved, bool running) {
    if (const GameManager* gm = running ? GameManager::Shared() : nullptr) return int(gm->Levels.size());
    int n = 0;
    while (n < 10000 && saved.GetCompletePuzzle(n)) ++n;
    return n + 1;
}

Json Saved(const StateDump::Context& context) {
    SavedGame& saved = SavedGame::Shared();
    Json levels = Json::array();
    for (int i = 0, n = LevelsToList(saved, context.host != nullptr); i < n; ++i)
        levels.push_back({{"complete", saved.GetCompletePuzzle(i)}, {"stars", saved.GetStarsCompletePuzzle(i)}});
    return {{"stateGame", saved.GetStateGame() == SavedGame::StateGame::Game ? "Game" : "Menu"},
            {"openPuzzle", saved.GetSaveOpenPuzzle()},
            {"completeCounter", saved.GetCompleteCounter()},
            {"scrollViewPosY", StateDump::Number(saved.GetScrollViewPosY())},
            {"tutorial", Json::array({saved.GetTutorial_1(), saved.GetTutorial_2(), saved.GetTutorial_3()})},
            {"levels", std::move(levels)}};
}

}  // namespace
}  // namespace grove

GROVE_DUMP_SECTION(saved, grove::StateDump::Needs::Nothing, grove::Saved)
