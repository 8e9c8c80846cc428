/*
 * Puts recording wrappers around the desktop advert networks and lets the scenario decide which
 * adverts fail. Initialize, load and show calls go into the ScriptAdverts log before they are
 * passed on, and its failure flags are read at each load or readiness check. Install comes first,
 * since it sets the event thread pointers that Attach hands to the app's input step. The wrappers
 * keep a reference to the ScriptAdverts that installed them, so it must outlive them.
 */
#include "automation/ScriptAdverts.h"

#include <cassert>

#include "host/runtime/HostSystem.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/DesktopVideoAdNetwork.h"

namespace grove {
namespace {
using Network = ScriptAdverts::Network;
using Kind = ScriptAdverts::Kind;

// The words match those KindNamed accepts, so an entry of the dump's "failing" list can be typed
// back into an `ads load` command.
const char* KindName(Kind kind) { return kind == Kind::Rewarded ? "rewarded" : "interstitial"; }

// The kind of advert a placement of the second network serves.
std::optional<Kind> PlacementKind(std::string_view placement) {
    // A placement of another name has no kind, so the scenario's flags cannot make it fail.
    if (placement == "rewardedVideo") return Kind::Rewarded;
    if (placement == "video") return Kind::Interstitial;
    return std::nullopt;
}

// A load of the first network that succeeds or fails as the scenario says.
void Load(DesktopAdNetwork& network, ScriptAdverts& script, Kind kind, const std::string& unit, auto&& load) {
    // A failure is made by switching the network's shared loadSucceeds setting off just while
    // load() runs, then putting the old value back so that other loads are not affected. If the
    // setting was already false the load still runs with false, and "fails" in the record tells
    // only what the scenario asked for.
    const bool fails = script.Fails(Network::First, kind);
    script.Record({{"network", "first"}, {"call", "load"}, {"kind", KindName(kind)}, {"unit", unit}, {"fails", fails}});
    const bool usual = network.settings().loadSucceeds;
    network.settings().loadSucceeds = usual && !fails;
    load();
    network.settings().loadSucceeds = usual;
}

// Stands between the game and one desktop rewarded advert: loads and shows are logged, while
// subscriptions and IsLoaded go straight through.
class ScriptRewardedAd : public RewardedAd {
public:
    // ad_ is created from unit_, which by then holds the moved string because unit_ is declared
    // first. Declaring ad_ above unit_ would pass on a string not yet constructed.
    ScriptRewardedAd(DesktopAdNetwork& network, ScriptAdverts& script, std::string unit)
        : network_(network), script_(script), unit_(std::move(unit)), ad_(network.CreateRewardedAd(unit_)) {}
    void SubscribeUserEarnedReward(RewardHandler handler) override { ad_->SubscribeUserEarnedReward(std::move(handler)); }
    void SubscribeAdClosed(EventHandler handler) override { ad_->SubscribeAdClosed(std::move(handler)); }
    void LoadAd(const AdRequest& request) override {
        Load(network_, script_, Kind::Rewarded, unit_, [&] { ad_->LoadAd(request); });
    }
    bool IsLoaded() const override { return ad_->IsLoaded(); }
    void Show() override {
        // Recorded before the call, so that "loaded" is the state the game asked in, not the one
        // showing leaves behind. A show without a loaded advert is logged too.
        script_.Record({{"network", "first"}, {"call", "show"}, {"kind", "rewarded"}, {"unit", unit_}, {"loaded", IsLoaded()}});
        ad_->Show();
    }

private:
    DesktopAdNetwork& network_;
    ScriptAdverts& script_;
    std::string unit_;
    std::unique_ptr<RewardedAd> ad_;
};

// The interstitial twin of ScriptRewardedAd, with no reward to subscribe to. The same field order
// matters here: unit_ has to stay above ad_.
class ScriptInterstitialAd : public InterstitialAd {
public:
    ScriptInterstitialAd(DesktopAdNetwork& network, ScriptAdverts& script, std::string unit)
        : network_(network), script_(script), unit_(std::move(unit)), ad_(network.CreateInterstitialAd(unit_)) {}
    void LoadAd(const AdRequest& request) override {
        Load(network_, script_, Kind::Interstitial, unit_, [&] { ad_->LoadAd(request); });
    }
    void SubscribeAdClosed(EventHandler handler) override { ad_->SubscribeAdClosed(std::move(handler)); }
    bool IsLoaded() const override { return ad_->IsLoaded(); }
    void Show() override {
        script_.Record({{"network", "first"}, {"call", "show"}, {"kind", "interstitial"}, {"unit", unit_}, {"loaded", IsLoaded()}});
        ad_->Show();
    }

private:
    DesktopAdNetwork& network_;
    ScriptAdverts& script_;
    std::string unit_;
    std::unique_ptr<InterstitialAd> ad_;
};

// The first network. Its advert objects keep what they share with it alive, so the desktop
// network itself can live here.
class ScriptAdNetwork : public AdNetwork {
public:
    explicit ScriptAdNetwork(ScriptAdverts& script) : script_(script) {}
    void Initialize(std::string_view appId) override {
        script_.Record({{"network", "first"}, {"call", "initialize"}, {"id", appId}});
        network_.Initialize(appId);
    }
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unit) override {
        return std::make_unique<ScriptRewardedAd>(network_, script_, std::string(unit));
    }
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string_view unit) override {
        return std::make_unique<ScriptInterstitialAd>(network_, script_, std::string(unit));
    }
    // Not part of the AdNetwork interface, which is why Install needs the concrete type.
    AdEventThread& events() { return network_.events(); }

private:
    ScriptAdverts& script_;
    DesktopAdNetwork network_;
};

// The second network has no advert objects to wrap, so failure is played through readiness: a
// placement whose kind is set to fail reads as not ready, whatever the desktop network says.
class ScriptVideoNetwork : public VideoAdNetwork {
public:
    explicit ScriptVideoNetwork(ScriptAdverts& script) : script_(script) {}
    void Initialize(std::string_view gameId) override {
        script_.Record({{"network", "second"}, {"call", "initialize"}, {"id", gameId}});
        network_.Initialize(gameId);
    }
    bool IsReady(std::string_view placement) const override {
        const auto kind = PlacementKind(placement);
        return !(kind && script_.Fails(Network::Second, *kind)) && network_.IsReady(placement);
    }
    void Show(std::string_view placement, ShowOptions options) override {
        // Asked once, so that the record and the branch below cannot disagree.
        const bool ready = IsReady(placement);
        script_.Record({{"network", "second"}, {"call", "show"}, {"placement", placement}, {"ready", ready}});
        if (ready) return network_.Show(placement, std::move(options));
        // What the network does with a placement that is not ready, reported on its thread.
        if (auto callback = std::move(options.resultCallback)) network_.events().Post([callback] { callback(ShowResult::Failed); });
    }
    AdEventThread& events() { return network_.events(); }

private:
    ScriptAdverts& script_;
    DesktopVideoAdNetwork network_;
};

// Hands out every pending network event at the start of the frame's input step.
class DeliverAdvertEvents : public HostSystem {
public:
    // Borrows the event threads from inside the installed networks, so the app holding this system
    // must be gone before Uninstall takes those networks out.
    DeliverAdvertEvents(AdEventThread& first, AdEventThread& second) : first_(first), second_(second) {}
    void Input() override {
        // The fixed order, first network before second, keeps a frame with events from both the
        // same on each run.
        first_.DeliverAll();
        second_.DeliverAll();
    }

private:
    AdEventThread& first_;
    AdEventThread& second_;
};

}  // namespace

std::optional<Network> ScriptAdverts::NetworkNamed(std::string_view name) {
    if (name == "first") return Network::First;
    if (name == "second") return Network::Second;
    return std::nullopt;
}

std::optional<Kind> ScriptAdverts::KindNamed(std::string_view name) {
    if (name == "rewarded") return Kind::Rewarded;
    if (name == "interstitial") return Kind::Interstitial;
    return std::nullopt;
}

// Stores failure rather than success, so the zero-filled array means that all loads succeed. Index
// gives each pair its own slot: second network, rewarded is 1 * 2 + 0 = 2.
void ScriptAdverts::SetLoads(Network network, Kind kind, bool succeed) { failing_[Index(network, kind)] = !succeed; }

// Leaves failing_ and calls_ alone, so failures set earlier and the log of calls carry over when
// the app is started again.
void ScriptAdverts::Install() {
    // The casts hold only if SetActive returns the network just given to it, not the one it
    // replaces.
    auto* first = static_cast<ScriptAdNetwork*>(AdNetwork::SetActive(std::make_unique<ScriptAdNetwork>(*this)));
    auto* second = static_cast<ScriptVideoNetwork*>(VideoAdNetwork::SetActive(std::make_unique<ScriptVideoNetwork>(*this)));
    first_events_ = &first->events();
    second_events_ = &second->events();
    // Held before the app is attached, so that events from its very first calls also wait for an
    // input step.
    first_events_->Hold(true);
    second_events_->Hold(true);
}

void ScriptAdverts::Attach(HeadlessHost& app) {
    assert(first_events_ && second_events_ && "Install the networks before attaching the app");
    app.AddSystem(std::make_unique<DeliverAdvertEvents>(*first_events_, *second_events_));
}

// Drops the two pointers along with the networks they point into, so Attach needs a new Install
// first.
void ScriptAdverts::Uninstall() {
    first_events_ = second_events_ = nullptr;
    AdNetwork::SetActive(nullptr);
    VideoAdNetwork::SetActive(nullptr);
}

// Returns an error text, or nothing on success. PlayToEnd has to come before Close, because
// closing first would be what CloseEarly does.
std::optional<std::string> ScriptAdverts::Reward() {
    DesktopAdvert* advert = DesktopAdvert::Showing();
    if (!advert) return "no advert is on the screen";
    advert->PlayToEnd();
    advert->Close();
    return std::nullopt;
}

std::optional<std::string> ScriptAdverts::CloseEarly() {
    DesktopAdvert* advert = DesktopAdvert::Showing();
    if (!advert) return "no advert is on the screen";
    advert->Close();
    return std::nullopt;
}

Json ScriptAdverts::Dump() const {
    // Stays JSON null when no advert is on the screen.
    Json showing = nullptr;
    if (const DesktopAdvert* advert = DesktopAdvert::Showing()) {
        const char* kind = advert->kind() == DesktopAdvert::Kind::Interstitial    ? "interstitial"
                           : advert->kind() == DesktopAdvert::Kind::RewardedVideo ? "rewarded"
                                                                                  : "placement";
        showing = {{"kind", kind}, {"source", advert->source()}, {"secondsLeft", advert->secondsLeft()},
                   {"playedToEnd", advert->playedToEnd()}};
    }
    // Made an array explicitly, so that with no failures the dump shows [] and not null. Entries
    // read like "first rewarded", in a fixed order of network, then kind.
    Json failing = Json::array();
    for (Network n : {Network::First, Network::Second})
        for (Kind k : {Kind::Rewarded, Kind::Interstitial})
            if (Fails(n, k)) failing.push_back(std::string(n == Network::First ? "first " : "second ") + KindName(k));
    return {{"showing", std::move(showing)}, {"calls", calls_}, {"failing", std::move(failing)}};
}

}  // namespace grove
