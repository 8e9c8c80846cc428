// The rate library on the desktop: every request is counted, and the prompt is a DialogWindow on
// the activity's screen, with a rate and a later button that both just close it (a desktop build
// has no store page to open). A request while the prompt is up keeps that prompt.
#pragma once

#include "host/services/RateLibrary.h"

namespace grove {

class DialogWindow;

class DesktopRateLibrary : public RateLibrary {
public:
    static constexpr const char* kTitle = "Enjoying Grove?";
    static constexpr const char* kMessage = "If you like growing trees, please take a moment to rate the game.";
    static constexpr const char* kRateLabel = "Rate";
    static constexpr const char* kLaterLabel = "Not now";

    void ShowRate(Host& activity) override;

    // Requests since the host's shared state was last reset (a host's end resets it).
    static int Requests();
    // The prompt on the screen, or nullptr.
    static DialogWindow* Showing();
};

}  // namespace grove
