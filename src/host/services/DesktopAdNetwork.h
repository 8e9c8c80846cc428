// The first advert network on the desktop: advert objects that load after a while (or fail to),
// show as a full-screen in-game advert, and raise their events on the network's own thread, some
// delay after the fact, as a phone's SDK does. A rewarded video earns its reward when it has
// played to its end; its reward event then comes before its closed event (or after it, when the
// network is set to report rewards late).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/services/AdEventThread.h"
#include "host/services/AdNetwork.h"
#include "host/services/DesktopAdSettings.h"

namespace grove {

class DesktopAdNetwork : public AdNetwork {
public:
    // Every LoadAd, in order (main thread).
    struct Load {
        std::string adUnitId;
        bool rewarded = false;
        std::vector<std::string> testDevices;
    };

    explicit DesktopAdNetwork(DesktopAdSettings settings = DesktopAdSettings::FromSettings("first"));

    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string_view adUnitId) override;

    // What the network does from now on (main thread; tests and scripts). The event delay is the
    // thread's own: change it with events().SetDelay.
    DesktopAdSettings& settings() { return core_->settings; }
    AdEventThread& events() { return core_->events; }

    const std::string& appId() const { return app_id_; }
    const std::vector<Load>& loads() const { return core_->loads; }

    // What advert objects share with the network; outlives it while they live.
    struct Core {
        explicit Core(DesktopAdSettings s) : settings(std::move(s)), events(settings.eventDelaySeconds) {}
        DesktopAdSettings settings;
        AdEventThread events;
        std::vector<Load> loads;
    };

private:
    std::shared_ptr<Core> core_;
    std::string app_id_;
};

}  // namespace grove
