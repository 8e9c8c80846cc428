// Asks the platform's rate library to invite the player to rate the game. Keeps nothing between
// calls: every request builds its library object afresh, returns at once and hears nothing back.
#pragma once

namespace grove {

class RateAppController {
public:
    // Made on the first call and kept for the run.
    static RateAppController& Shared();

    // Without a running host or a reachable library, the request ends without effect.
    void ShowRate();

private:
    static inline RateAppController* staticObject = nullptr;
};

}  // namespace grove
