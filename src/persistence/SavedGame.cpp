/*
 * Maps the player's progress to integer entries in SPlayerPrefs, so each question is answered by a
 * fresh read and each change is written straight through. Defaults give a first start its meaning:
 * no puzzle complete, no stars, every tutorial due. SetCompletePuzzle is the one operation that
 * combines reads, several writes and an analytics report.
 */
#include "persistence/SavedGame.h"

#include <climits>
#include <cmath>
#include <string>

#include "host/runtime/Shared.h"
#include "persistence/SPlayerPrefs.h"
#include "services/AnalyticsController.h"

namespace grove {
namespace {
constexpr const char* kStateGame = "StateGame";
constexpr const char* kOpenPuzzle = "OpenPuzzle";
constexpr const char* kCompleteCounter = "CompleteCounter";
constexpr const char* kScrollViewPosY = "ScrollViewPosY";

// Puzzle 3 uses "Puzzle_3" and "Puzzle_Stars_3"; renaming either form loses access to progress
// already stored.
std::string PuzzleKey(int puzzle) { return "Puzzle_" + std::to_string(puzzle); }
std::string StarsKey(int puzzle) { return "Puzzle_Stars_" + std::to_string(puzzle); }

// A counter read back from the store could be anything; it must not overflow on + 1.
int Increment(int n) { return n == INT_MAX ? n : n + 1; }
}  // namespace

SavedGame& SavedGame::Shared() {
    if (!staticObj) {
        staticObj = std::make_unique<SavedGame>();
        SharedInstances::OnReset([] { staticObj.reset(); });
    }
    return *staticObj;
}

void SavedGame::SaveStateGame(StateGame state, int puzzle) {
    if (state == StateGame::Game) {
        SPlayerPrefs::SetInt(kStateGame, 1);
        SPlayerPrefs::SetInt(kOpenPuzzle, puzzle);
    } else {
        SPlayerPrefs::SetInt(kStateGame, 0);
    }
}

SavedGame::StateGame SavedGame::GetStateGame() {
    return SPlayerPrefs::GetInt(kStateGame, 1) == 1 ? StateGame::Game : StateGame::Menu;
}

int SavedGame::GetSaveOpenPuzzle() { return SPlayerPrefs::GetInt(kOpenPuzzle, 0); }

void SavedGame::SetCompletePuzzle(int puzzle, int stars) {
    SPlayerPrefs::SetInt(PuzzleKey(puzzle), 1);
    // A best of 2 survives a replay with 1. A first completion with 0 stars writes nothing, since
    // a missing entry already reads as 0.
    if (GetStarsCompletePuzzle(puzzle) < stars) SPlayerPrefs::SetInt(StarsKey(puzzle), stars);
    // Counts completions, not distinct puzzles: finishing the same one twice adds 2.
    SPlayerPrefs::SetInt(kCompleteCounter, Increment(SPlayerPrefs::GetInt(kCompleteCounter, 0)));
    if (AnalyticsController* analytics = AnalyticsController::Shared()) analytics->SendAnalyticsProgress(puzzle, stars);
}

bool SavedGame::GetCompletePuzzle(int puzzle) { return SPlayerPrefs::GetInt(PuzzleKey(puzzle), 0) > 0; }

int SavedGame::GetStarsCompletePuzzle(int puzzle) { return SPlayerPrefs::GetInt(StarsKey(puzzle), 0); }

int SavedGame::GetCompleteCounter() { return SPlayerPrefs::GetInt(kCompleteCounter, 0); }

void SavedGame::SaveScrollViewPos(float scrollViewPosY) {
    // A cast of NaN or of a float beyond int's range is undefined; a layout glitch must not be.
    int whole = 0;
    // The limits are powers of two because a float cannot hold INT_MAX exactly; 2147483648 is the
    // first float too large. In range, -12.7 is stored as -12.
    if (std::isnan(scrollViewPosY)) whole = 0;
    else if (scrollViewPosY >= 2147483648.0f) whole = INT_MAX;
    else if (scrollViewPosY <= -2147483648.0f) whole = INT_MIN;
    else whole = static_cast<int>(scrollViewPosY);  // truncates toward zero
    SPlayerPrefs::SetInt(kScrollViewPosY, whole);
}

float SavedGame::GetScrollViewPosY() { return static_cast<float>(SPlayerPrefs::GetInt(kScrollViewPosY, 0)); }

// The stored flag means done while these getters mean due, so the value is inverted: nothing
// stored reads as 0 and returns true, and once SetTutorial_1 has stored 1 the answer is false.
bool SavedGame::GetTutorial_1() { return SPlayerPrefs::GetInt("Tutorial1", 0) == 0; }
bool SavedGame::GetTutorial_2() { return SPlayerPrefs::GetInt("Tutorial2", 0) == 0; }
bool SavedGame::GetTutorial_3() { return SPlayerPrefs::GetInt("Tutorial3", 0) == 0; }
void SavedGame::SetTutorial_1() { SPlayerPrefs::SetInt("Tutorial1", 1); }
void SavedGame::SetTutorial_2() { SPlayerPrefs::SetInt("Tutorial2", 1); }
void SavedGame::SetTutorial_3() { SPlayerPrefs::SetInt("Tutorial3", 1); }

}  // namespace grove
