// A full-screen interstitial of the first advert network, for one unit: loaded with a request,
// shown once. Its events may arrive on any thread.
#pragma once

#include <functional>

#include "host/services/AdTypes.h"

namespace grove {

class InterstitialAd {
public:
    using EventHandler = std::function<void(const AdSender&, const AdEventArgs&)>;

    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    // The interstitial has gone from the screen.
    virtual void SubscribeAdClosed(EventHandler handler) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded.
    virtual void Show() = 0;
};

}  // namespace grove
