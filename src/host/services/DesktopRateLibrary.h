// The rate library on the desktop: every request is counted, and the prompt is a DialogWindow on
// the activity's screen, with a rate and a later button that both just close it (a desktop build
// has no store page to open). A request while the prompt is up keeps that prompt. Like a phone's
// own prompt, it speaks the system's language: Russian, or English for every other.
#pragma once

#include "host/services/RateLibrary.h"

namespace grove {

class DialogWindow;

class DesktopRateLibrary : public RateLibrary {
public:
    struct Texts {
        const char* title;
        const char* message;
        const char* rateLabel;
        const char* laterLabel;
    };
    static constexpr Texts kEnglish = {"Enjoying Grove?", "If you like growing trees, please take a moment to rate the game.",
                                       "Rate", "Not now"};
    static constexpr Texts kRussian = {"Нравится Grove?", "Если вам нравится выращивать деревья, пожалуйста, оцените игру.",
                                       "Оценить", "Не сейчас"};
    // The texts for the language the system speaks now (SystemLocale::Current()).
    static const Texts& CurrentTexts();

    void ShowRate(Host& activity) override;

    // Requests since the host's shared state was last reset (a host's end resets it).
    static int Requests();
    // The prompt on the screen, or nullptr.
    static DialogWindow* Showing();
};

}  // namespace grove
