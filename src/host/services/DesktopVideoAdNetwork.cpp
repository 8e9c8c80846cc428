/*
 * Serves a fixed set of placements, each with a ready flag that a posted task raises once its load
 * time is over. A show needs a ready placement; closing the advert queues the result and starts
 * the next load. Core and the placements are shared pointers, so pending handlers keep what they
 * use alive.
 */
#include "host/services/DesktopVideoAdNetwork.h"

#include "host/services/DesktopAdvert.h"

namespace grove {

// The delay is read from the settings member, as s has been moved from by then; settings must stay
// declared before events.
DesktopVideoAdNetwork::Core::Core(DesktopAdSettings s) : settings(std::move(s)), events(settings.eventDelaySeconds) {}

void DesktopVideoAdNetwork::Core::Load(const std::shared_ptr<Placement>& placement) {
    if (!settings.loadSucceeds) return;  // it stays not ready
    events.Post([placement] { placement->ready = true; }, settings.loadSeconds);
}

DesktopVideoAdNetwork::DesktopVideoAdNetwork(DesktopAdSettings settings)
    : core_(std::make_shared<Core>(std::move(settings))) {
    for (const auto& name : core_->settings.placements) placements_.emplace(name, std::make_shared<Placement>());
}

void DesktopVideoAdNetwork::Initialize(std::string_view gameId) {
    // Later calls are ignored: the first game id stays and no second round of loads starts.
    if (initialized_) return;
    initialized_ = true;
    game_id_ = gameId;
    for (auto& [name, placement] : placements_) core_->Load(placement);
}

bool DesktopVideoAdNetwork::IsReady(std::string_view placementId) const {
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second->ready;
}

void DesktopVideoAdNetwork::Show(std::string_view placementId, ShowOptions options) {
    // Recorded before any check, so refused shows are listed too.
    shows_.emplace_back(placementId);
    // The callback is posted, not called here, so it does not run inside Show or Close. With no
    // callback nothing is queued.
    auto result = [core = core_, callback = std::move(options.resultCallback)](ShowResult r) {
        if (callback) core->events.Post([callback, r] { callback(r); });
    };
    auto it = placements_.find(placementId);
    if (it == placements_.end() || !it->second->ready || core_->settings.showFails) {
        result(ShowResult::Failed);
        return;
    }
    std::shared_ptr<Placement> placement = it->second;
    DesktopAdvert::Handlers handlers;
    handlers.closed = [core = core_, placement, result](bool playedToEnd) {
        result(playedToEnd ? ShowResult::Finished : ShowResult::Skipped);
        core->Load(placement);
    };
    auto advert = std::make_shared<DesktopAdvert>(DesktopAdvert::Kind::PlacementVideo, std::string(placementId),
                                                  core_->settings.advertSeconds, std::move(handlers));
    if (!DesktopAdvert::Present(std::move(advert))) {
        result(ShowResult::Failed);
        return;
    }
    // Cleared only once the advert is up; a show refused because another advert is open leaves the
    // placement ready.
    placement->ready = false;
}

}  // namespace grove
