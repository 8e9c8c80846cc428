// The advert networks as a scenario plays them. Each start of the app gets fresh desktop networks
// (as a phone's SDKs start afresh with the app), wrapped so that:
//  - their event threads are held and every pending event is delivered in each frame's input
//    step, so that a scenario plays the same on every machine (a report reaches the game in the
//    frame after it was made, as a phone's usually does);
//  - loads of one kind of advert from one network can be made to fail (`ads fail`) or succeed
//    again (`ads load`);
//  - every call the game makes on them is recorded, for the dump.
// The advert on the screen can be played to its end or closed early, as its viewer would.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/data/JsonText.h"
#include "host/runtime/HeadlessHost.h"
#include "host/services/AdEventThread.h"

namespace grove {

class ScriptAdverts {
public:
    enum class Network { First, Second };
    enum class Kind { Rewarded, Interstitial };

    // From the words of `ads load|fail NETWORK KIND`.
    static std::optional<Network> NetworkNamed(std::string_view name);
    static std::optional<Kind> KindNamed(std::string_view name);

    // Loads of `kind` from `network` succeed (the default) or fail from now on. The first network
    // applies it at its next load of that kind (at the app's start, and after each advert of that
    // kind closes; a failed load is not retried); the second network's placement of that kind
    // reads as not ready at once.
    void SetLoads(Network network, Kind kind, bool succeed);

    // Puts fresh networks in use, before the app is built; then `Attach` has the app hand out
    // their events once a frame. `Uninstall` takes them out again once the app is gone.
    void Install();
    void Attach(HeadlessHost& app);
    void Uninstall();

    // The advert on the screen plays to its end (a rewarded video earns its reward) and is
    // closed; or it is closed before its end. An error when no advert is on the screen.
    std::optional<std::string> Reward();
    std::optional<std::string> CloseEarly();

    // {"showing": the advert on the screen or null, "calls": [...], "failing": [...]}
    Json Dump() const;

    // What the wrapped networks report back; not for scenario code.
    void Record(Json call) { calls_.push_back(std::move(call)); }
    bool Fails(Network network, Kind kind) const { return failing_[Index(network, kind)]; }

private:
    static std::size_t Index(Network network, Kind kind) { return std::size_t(network) * 2 + std::size_t(kind); }

    std::array<bool, 4> failing_{};
    AdEventThread* first_events_ = nullptr;
    AdEventThread* second_events_ = nullptr;
    std::vector<Json> calls_;
};

}  // namespace grove
