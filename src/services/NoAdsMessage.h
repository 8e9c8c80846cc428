// The message that no rewarded video is ready, shown when the help button finds none: the text of
// "NoAds" in the player's language, in the platform's message dialog, with one "OK" button whose
// press only closes it (and notes "OK" in the debug log). Returns at once.
#pragma once

namespace grove {

class NoAdsMessage {
public:
    static void Show();
};

}  // namespace grove
