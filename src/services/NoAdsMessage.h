// The message that no rewarded video is ready. Stand-in with the one operation the help button
// calls; the message's own file replaces it.
#pragma once

namespace grove {

class NoAdsMessage {
public:
    static void Show() {}
};

}  // namespace grove
