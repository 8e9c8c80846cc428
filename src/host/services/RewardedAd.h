// A rewarded video of the first advert network, for one unit: loaded with a request, shown once.
// Its events may arrive on any thread.
#pragma once

#include <functional>

#include "host/services/AdTypes.h"

namespace grove {

class RewardedAd {
public:
    using RewardHandler = std::function<void(const AdSender&, const AdReward&)>;
    using EventHandler = std::function<void(const AdSender&, const AdEventArgs&)>;

    virtual ~RewardedAd() = default;

    // The viewer has watched long enough to earn the reward.
    virtual void SubscribeUserEarnedReward(RewardHandler handler) = 0;
    // The video has gone from the screen, by any way.
    virtual void SubscribeAdClosed(EventHandler handler) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded.
    virtual void Show() = 0;
};

}  // namespace grove
