// How a desktop advert network behaves: whether its loads succeed and how long they take, how
// long its adverts play, how late its events arrive. Read from "ads.desktop.<network>" in the
// settings; tests and scripts change them on the network itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grove {

struct DesktopAdSettings {
    // Outcome of each load: loaded, or failed (and never retried), after `loadSeconds`.
    bool loadSucceeds = true;
    double loadSeconds = 1;
    // Length of every advert; a rewarded video earns its reward when it has played this long.
    double advertSeconds = 5;
    // Between a network's event and its arrival on the network's thread.
    double eventDelaySeconds = 0.05;
    // The reward event comes after the closed event instead of when the video ends.
    bool lateReward = false;
    // Shows fail at once instead of putting an advert on the screen.
    bool showFails = false;
    // The placements a placement network serves.
    std::vector<std::string> placements{"rewardedVideo", "video"};

    // `network` is "first" or "second". A value of the wrong kind is reported and its default kept.
    static DesktopAdSettings FromSettings(std::string_view network);
};

}  // namespace grove
