// The player's progress between runs: the screen to reopen, completed levels and their best
// leaves, the completion counter, the grid's scroll position and the three tutorial flags. Holds
// nothing itself: every operation reads or writes the encrypted preferences at once.
#pragma once

#include <memory>

namespace grove {

class SavedGame {
public:
    // The screen to reopen at start.
    enum class StateGame { Menu = 0, Game = 1 };

    static SavedGame& Shared();

    // Game: stores the state and the level to reopen. Menu: stores the state only; the level
    // stored before stays and `puzzle` is not used.
    void SaveStateGame(StateGame state, int puzzle);
    // Game only when the stored state reads 1; nothing stored (first start) reads as Game.
    StateGame GetStateGame();
    int GetSaveOpenPuzzle();

    // Marks the level completed, keeps the best leaves, counts the completion, then reports this
    // completion's leaves to the analytics controller (dropped when there is none).
    void SetCompletePuzzle(int puzzle, int stars);
    bool GetCompletePuzzle(int puzzle);
    int GetStarsCompletePuzzle(int puzzle);
    int GetCompleteCounter();

    // Stored as a whole number, truncated toward zero.
    void SaveScrollViewPos(float scrollViewPosY);
    float GetScrollViewPosY();

    // True while the tutorial of level 0, 1 or 2 is still due.
    bool GetTutorial_1();
    bool GetTutorial_2();
    bool GetTutorial_3();
    void SetTutorial_1();
    void SetTutorial_2();
    void SetTutorial_3();

private:
    static inline std::unique_ptr<SavedGame> staticObj;
};

}  // namespace grove
