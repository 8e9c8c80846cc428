// Asks the platform to invite the player to rate the game. Stand-in with the one operation the
// screen flow controller calls; the rate controller's own file replaces it.
#pragma once

namespace grove {

class RateAppController {
public:
    static RateAppController& Shared();
    void ShowRate() {}
};

}  // namespace grove
