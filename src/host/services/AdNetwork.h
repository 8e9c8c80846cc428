// The first advert network's SDK: initialised with the application's identifier, it makes the
// advert objects of its units. Adverts are loaded ahead of time; a load that fails stays failed.
#pragma once

#include <memory>
#include <string_view>

#include "host/services/InterstitialAd.h"
#include "host/services/RewardedAd.h"

namespace grove {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string_view adUnitId) = 0;

    // The network in use: the desktop one, made from the settings on first use.
    static AdNetwork& Active();
    // Puts `network` in use and returns it; nullptr makes the next Active() build the default.
    static AdNetwork* SetActive(std::unique_ptr<AdNetwork> network);
};

}  // namespace grove
