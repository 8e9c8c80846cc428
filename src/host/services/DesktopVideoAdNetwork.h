// The second advert network on the desktop: once initialised it loads each of its placements by
// itself (after a while, or failing to), and loads a placement again after each of its shows. A
// show puts a full-screen in-game video up; closing it before its end reports Skipped, after its
// end Finished, and a show that cannot play reports Failed. Results reach the show's callback on
// the network's own thread, some delay after the fact.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/services/AdEventThread.h"
#include "host/services/DesktopAdSettings.h"
#include "host/services/VideoAdNetwork.h"

namespace grove {

class DesktopVideoAdNetwork : public VideoAdNetwork {
public:
    explicit DesktopVideoAdNetwork(DesktopAdSettings settings = DesktopAdSettings::FromSettings("second"));

    void Initialize(std::string_view gameId) override;
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, ShowOptions options) override;

    // What the network does from now on (main thread; tests and scripts). The event delay is the
    // thread's own: change it with events().SetDelay.
    DesktopAdSettings& settings() { return core_->settings; }
    AdEventThread& events() { return core_->events; }

    const std::string& gameId() const { return game_id_; }
    // Every Show, by placement, in order (main thread).
    const std::vector<std::string>& shows() const { return shows_; }

    struct Placement {
        std::atomic<bool> ready{false};  // written on the network's thread, read on the main one
    };
    // What adverts on the screen share with the network; outlives it while they are up.
    struct Core {
        explicit Core(DesktopAdSettings s);
        void Load(const std::shared_ptr<Placement>& placement);
        DesktopAdSettings settings;
        AdEventThread events;
    };

private:
    std::shared_ptr<Core> core_;
    // Fixed at construction, so that the map itself is only ever read.
    std::map<std::string, std::shared_ptr<Placement>, std::less<>> placements_;
    std::string game_id_;
    bool initialized_ = false;
    std::vector<std::string> shows_;
};

}  // namespace grove
