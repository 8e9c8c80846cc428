/*
 * Acts as an advert network without fetching anything: the settings decide whether a load
 * succeeds, how long it takes and how long an advert plays. Each advert object passes its calls to
 * a Unit, which has its loaded flag and handlers, and to the Core it shares with the network,
 * which has the settings, the record of loads and the event queue. Load posts its result to that
 * queue. Show presents a DesktopAdvert whose own handlers post the reward and closed events, so
 * subscribers are called from the queue and not from inside Show.
 */
#include "host/services/DesktopAdNetwork.h"

#include <atomic>
#include <mutex>

#include "host/services/DesktopAdvert.h"

namespace grove {
namespace {
using Core = DesktopAdNetwork::Core;

// One advert object's state. Its events hold it, so they stay harmless after the object is gone;
// like a phone SDK's, they still reach the handlers subscribed to it.
struct Unit {
    Unit(std::string id, bool rewarded) : sender{std::move(id)}, rewarded(rewarded) {}

    // The list is copied under the lock and called without it, so a handler may subscribe another
    // without deadlock; the newcomer is first called at the next event.
    void RaiseReward() {
        std::vector<RewardedAd::RewardHandler> handlers;
        {
            std::lock_guard lock(mutex);
            handlers = on_reward;
        }
        for (auto& h : handlers) h(sender, AdReward{"Reward", 1});
    }
    void RaiseClosed() {
        std::vector<RewardedAd::EventHandler> handlers;
        {
            std::lock_guard lock(mutex);
            handlers = on_closed;
        }
        for (auto& h : handlers) h(sender, AdEventArgs{});
    }

    const AdSender sender;
    const bool rewarded;
    std::atomic<bool> loaded{false};  // written on the network's thread, read on the main one
    std::mutex mutex;                 // guards the handler lists
    std::vector<RewardedAd::RewardHandler> on_reward;
    std::vector<RewardedAd::EventHandler> on_closed;
};

void Load(Core& core, const std::shared_ptr<Unit>& unit, const AdRequest& request) {
    core.loads.push_back({unit->sender.adUnitId, unit->rewarded, request.testDevices});
    // Cleared at once, so a reload makes IsLoaded false until the posted result arrives, even if
    // an earlier advert was ready.
    unit->loaded = false;
    // Copied now, so the event does not read the settings from the other thread. The event
    // captures the unit alone, as the core holds the queue it waits in.
    const bool succeeds = core.settings.loadSucceeds;
    core.events.Post([unit, succeeds] { unit->loaded = succeeds; }, core.settings.loadSeconds);
}

void Show(const std::shared_ptr<Core>& core, const std::shared_ptr<Unit>& unit) {
    // A successful showing uses up the load, so the next one needs another LoadAd; until that has
    // succeeded, Show does nothing and raises no event.
    if (!unit->loaded) return;
    const bool late = core->settings.lateReward;
    DesktopAdvert::Handlers handlers;
    // The usual order is reward, then closed: the reward is posted as soon as the video has played
    // to its end.
    if (unit->rewarded && !late)
        handlers.playedToEnd = [core, unit] { core->events.Post([unit] { unit->RaiseReward(); }); };
    handlers.closed = [core, unit, late](bool playedToEnd) {
        core->events.Post([unit] { unit->RaiseClosed(); });
        // With lateReward the order turns round: closed is posted first and the reward after it,
        // and only if the video had played to its end.
        if (unit->rewarded && late && playedToEnd) core->events.Post([unit] { unit->RaiseReward(); });
    };
    const auto kind = unit->rewarded ? DesktopAdvert::Kind::RewardedVideo : DesktopAdvert::Kind::Interstitial;
    auto advert = std::make_shared<DesktopAdvert>(kind, unit->sender.adUnitId, core->settings.advertSeconds, std::move(handlers));
    // An advert already on the screen keeps this one waiting, still loaded.
    if (DesktopAdvert::Present(std::move(advert))) unit->loaded = false;
}

class DesktopRewardedAd : public RewardedAd {
public:
    DesktopRewardedAd(std::shared_ptr<Core> core, std::string_view id)
        : core_(std::move(core)), unit_(std::make_shared<Unit>(std::string(id), true)) {}

    // Locked because the lists are read on the network's thread while the game subscribes on its
    // own.
    void SubscribeUserEarnedReward(RewardHandler handler) override {
        std::lock_guard lock(unit_->mutex);
        unit_->on_reward.push_back(std::move(handler));
    }
    void SubscribeAdClosed(EventHandler handler) override {
        std::lock_guard lock(unit_->mutex);
        unit_->on_closed.push_back(std::move(handler));
    }
    void LoadAd(const AdRequest& request) override { Load(*core_, unit_, request); }
    bool IsLoaded() const override { return unit_->loaded; }
    // Qualified, since the member Show would otherwise hide the free function of that name.
    void Show() override { grove::Show(core_, unit_); }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<Unit> unit_;
};

// Its unit is made with rewarded false, so Show never posts a reward for it.
class DesktopInterstitialAd : public InterstitialAd {
public:
    DesktopInterstitialAd(std::shared_ptr<Core> core, std::string_view id)
        : core_(std::move(core)), unit_(std::make_shared<Unit>(std::string(id), false)) {}

    void LoadAd(const AdRequest& request) override { Load(*core_, unit_, request); }
    void SubscribeAdClosed(EventHandler handler) override {
        std::lock_guard lock(unit_->mutex);
        unit_->on_closed.push_back(std::move(handler));
    }
    bool IsLoaded() const override { return unit_->loaded; }
    void Show() override { grove::Show(core_, unit_); }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<Unit> unit_;
};
}  // namespace

// The core is shared with every advert object made here, so those keep working after the network
// itself is gone.
DesktopAdNetwork::DesktopAdNetwork(DesktopAdSettings settings) : core_(std::make_shared<Core>(std::move(settings))) {}

void DesktopAdNetwork::Initialize(std::string_view appId) { app_id_ = appId; }

// Each call makes a new unit, even for the same identifier, so two such objects share neither
// handlers nor loaded state.
std::unique_ptr<RewardedAd> DesktopAdNetwork::CreateRewardedAd(std::string_view adUnitId) {
    return std::make_unique<DesktopRewardedAd>(core_, adUnitId);
}

std::unique_ptr<InterstitialAd> DesktopAdNetwork::CreateInterstitialAd(std::string_view adUnitId) {
    return std::make_unique<DesktopInterstitialAd>(core_, adUnitId);
}

}  // namespace grove
