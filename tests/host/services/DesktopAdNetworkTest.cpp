// The desktop advert networks: loads that succeed or fail, full-screen adverts with a countdown
// and a close button, and events that arrive on the network's thread in the order a phone's SDK
// gives them.
#include <gtest/gtest.h>

#include <mutex>

#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"
#include "host/services/AdvertOverlay.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/DesktopVideoAdNetwork.h"

namespace grove {
namespace {
using Result = VideoAdNetwork::ShowResult;

// Runs the desktop advert networks against a headless host and checks loads, shows, rewards and
// closes. Loading and showing queue events on the network's own thread; the fixtures hold that
// thread, so handlers run only when a test calls DeliverAll. The countdown runs on the host's
// frames instead, so a test moves an advert with RunFor and its events with DeliverAll. Quick
// takes the waits out of loading and events and makes an advert last two seconds, which the tests'
// times rely on.
DesktopAdSettings Quick() {
    DesktopAdSettings s;
    s.loadSeconds = 0;
    s.eventDelaySeconds = 0;
    s.advertSeconds = 2;
    return s;
}

// Events as the handlers saw them, with whether they came on the network's thread.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;
    // Starts true and turns false for good at the first event on the main thread. With no events
    // it stays true, so it says something only beside a check of the events themselves.
    bool offMainThread = true;
    const std::thread::id main = std::this_thread::get_id();

    void Note(std::string what) {
        // Handlers run on the network's thread while the list belongs to the test, so both fields
        // change under the lock.
        std::lock_guard lock(mutex);
        events.push_back(std::move(what));
        offMainThread = offMainThread && std::this_thread::get_id() != main;
    }
    void Listen(RewardedAd& ad) {
        ad.SubscribeUserEarnedReward([this](const AdSender& s, const AdReward&) { Note("reward " + s.adUnitId); });
        ad.SubscribeAdClosed([this](const AdSender& s, const AdEventArgs&) { Note("closed " + s.adUnitId); });
    }
};

struct DesktopAdNetworkTest : testing::Test {
    HeadlessHost host;
    DesktopAdNetwork network{Quick()};
    Heard heard;

    // With the thread held, nothing arrives between two lines of a test, so the order of events
    // does not depend on timing.
    void SetUp() override { network.events().Hold(true); }

    std::unique_ptr<RewardedAd> LoadedVideo() {
        auto ad = network.CreateRewardedAd("unit/reward");
        heard.Listen(*ad);
        ad->LoadAd(AdRequest{}.AddTestDevice("DEVICE"));
        // The load finishes only when its event is delivered. This also delivers whatever else is
        // waiting, such as events of an earlier advert.
        network.events().DeliverAll();
        return ad;
    }
};

TEST_F(DesktopAdNetworkTest, LoadsSucceedOrFailAfterTheirTimeAndNameTheTestDevice) {
    auto ok = network.CreateInterstitialAd("unit/inter");
    ok->LoadAd(AdRequest{}.AddTestDevice("DEVICE"));
    // Even with a load time of 0 the advert is not ready yet, because the event that makes it so
    // is still held.
    EXPECT_FALSE(ok->IsLoaded()) << "loading takes the network's time";
    // The first load has been asked for but not delivered, and it still succeeds below: the
    // setting counts when LoadAd is called, not when the event runs.
    network.settings().loadSucceeds = false;
    auto failed = network.CreateRewardedAd("unit/reward");
    failed->LoadAd(AdRequest{});
    network.events().DeliverAll();
    EXPECT_TRUE(ok->IsLoaded());
    EXPECT_FALSE(failed->IsLoaded());
    // Failed loads are recorded too, in the order they were asked for. This is an ASSERT because
    // the lines below index both entries.
    ASSERT_EQ(network.loads().size(), 2u);
    EXPECT_EQ(network.loads()[0].adUnitId, "unit/inter");
    EXPECT_FALSE(network.loads()[0].rewarded);
    EXPECT_EQ(network.loads()[0].testDevices, (std::vector<std::string>{"DEVICE"}));
    EXPECT_TRUE(network.loads()[1].rewarded);

    failed->Show();
    EXPECT_EQ(DesktopAdvert::Showing(), nullptr) << "an advert that did not load does not show";
}

TEST_F(DesktopAdNetworkTest, RewardedVideoPlayedToItsEndRewardsThenCloses) {
    auto ad = LoadedVideo();
    ad->Show();
    DesktopAdvert* advert = DesktopAdvert::Showing();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->kind(), DesktopAdvert::Kind::RewardedVideo);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is spent";

    host.RunFor(1.0);
    EXPECT_NEAR(advert->secondsLeft(), 1.0, 1e-4) << "the countdown runs on the frame's time";
    // The second half brings the total to the two seconds of Quick, so the advert has played to
    // its end but stays open until it is closed.
    host.RunFor(1.0);
    EXPECT_TRUE(advert->playedToEnd());
    EXPECT_TRUE(advert->open()) << "the viewer closes it";
    advert->Close();
    // Closing ends the advert at once, and the overlay component leaves the scene with the next
    // step.
    host.Step();
    EXPECT_EQ(host.scene().FindComponent<AdvertOverlay>(), nullptr) << "the overlay goes with the advert";

    EXPECT_TRUE(heard.events.empty()) << "events wait for the network's thread";
    network.events().DeliverAll();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"reward unit/reward", "closed unit/reward"}));
    EXPECT_TRUE(heard.offMainThread);
}

TEST_F(DesktopAdNetworkTest, ClosingEarlyForfeitsTheRewardAndLateRewardsComeAfterTheClose) {
    auto early = LoadedVideo();
    early->Show();
    host.RunFor(1.0);
    // Closed after 1 of 2 seconds, so only the close is heard and no reward.
    DesktopAdvert::Showing()->Close();
    network.events().DeliverAll();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"closed unit/reward"}));

    // Cleared without the lock: the thread is held and DeliverAll has returned, so no handler is
    // running.
    heard.events.clear();
    // Turns the order round: the reward is queued behind the close, as the last check of this test
    // shows.
    network.settings().lateReward = true;
    auto late = LoadedVideo();
    late->Show();
    DesktopAdvert::Showing()->PlayToEnd();
    DesktopAdvert::Showing()->Close();
    late.reset();  // replaced by its owner: its events still come, as a phone SDK's do
    network.events().DeliverAll();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"closed unit/reward", "reward unit/reward"}));
}

TEST_F(DesktopAdNetworkTest, OneAdvertAtATimeAndOneThatLosesItsScreenCloses) {
    auto first = LoadedVideo();
    auto second = LoadedVideo();
    first->Show();
    // Showing while another advert is up neither replaces that one nor spends this one.
    second->Show();
    EXPECT_TRUE(second->IsLoaded()) << "kept for later while another advert is up";

    host.scene().Clear();  // the game's window goes away under the advert
    EXPECT_EQ(DesktopAdvert::Showing(), nullptr);
    network.events().DeliverAll();
    // Losing the scene counts as an early close of the first advert, so there is no reward. The
    // second was never shown and sends nothing.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"closed unit/reward"}));
}

struct DesktopVideoAdNetworkTest : testing::Test {
    HeadlessHost host;
    DesktopVideoAdNetwork network{Quick()};
    std::vector<Result> results;

    void SetUp() override { network.events().Hold(true); }
    VideoAdNetwork::ShowOptions Options() {
        return {[this](Result r) { results.push_back(r); }};  // held thread: read after DeliverAll
    }
};

TEST_F(DesktopVideoAdNetworkTest, PlacementsLoadOnceInitialisedAndAgainAfterEachShow) {
    EXPECT_FALSE(network.IsReady("video"));
    network.Initialize("1234567");
    // Initialize only asks for the loads; the placements become ready when their events are
    // delivered.
    network.events().DeliverAll();
    EXPECT_TRUE(network.IsReady("video"));
    EXPECT_TRUE(network.IsReady("rewardedVideo"));
    EXPECT_FALSE(network.IsReady("elsewhere"));

    network.Show("video", Options());
    EXPECT_FALSE(network.IsReady("video"));
    DesktopAdvert::Showing()->Close();
    // One call delivers both the result of the show and the load that follows it, so the placement
    // is ready again straight after.
    network.events().DeliverAll();
    EXPECT_TRUE(network.IsReady("video")) << "the network loads its placement again by itself";
}

TEST_F(DesktopVideoAdNetworkTest, ShowsEndFinishedSkippedOrFailed) {
    network.Initialize("1234567");
    network.events().DeliverAll();

    network.Show("rewardedVideo", Options());
    // Exactly the length of the advert, so closing it now gives Finished. The next one is closed
    // without any time passing and gives Skipped.
    host.RunFor(2.0);
    DesktopAdvert::Showing()->Close();
    network.Show("video", Options());
    DesktopAdvert::Showing()->Close();
    // A placement the network does not know is answered with Failed through the same callback, so
    // the caller still hears back.
    network.Show("elsewhere", Options());
    network.settings().showFails = true;
    network.Show("rewardedVideo", Options());
    EXPECT_EQ(DesktopAdvert::Showing(), nullptr);
    network.events().DeliverAll();
    // Results come in the order of the Show calls, whether or not an advert appeared.
    EXPECT_EQ(results, (std::vector<Result>{Result::Finished, Result::Skipped, Result::Failed, Result::Failed}));
    // The list records each request by its placement, failed ones included.
    EXPECT_EQ(network.shows(), (std::vector<std::string>{"rewardedVideo", "video", "elsewhere", "rewardedVideo"}));
}

TEST_F(DesktopVideoAdNetworkTest, FailingLoadsLeavePlacementsNotReady) {
    // Set before Initialize, since that call starts the loads.
    network.settings().loadSucceeds = false;
    network.Initialize("1234567");
    network.events().DeliverAll();
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    // Showing a placement that is not ready still reports a result instead of staying silent.
    network.Show("rewardedVideo", Options());
    network.events().DeliverAll();
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed}));
}

}  // namespace
}  // namespace grove
