// The advert controller over the desktop networks: which network serves, when the reward is
// delivered, and what is requested again.
#include "game/services/AdsFixture.h"

#include <chrono>
#include <functional>
#include <thread>

#include "host/runtime/Log.h"

namespace grove {
namespace {
using DesktopKind = DesktopAdvert::Kind;

// An advert's outcome passes through three stages that the tests step through by hand. Closing the
// advert makes its network raise events, delivering those events lets the controller's handlers
// set flags, and the next frame acts on the flags by restoring the sound, running the callback and
// requesting a new advert. Because the fixture holds the events back, a test can stop between any
// two stages and check that nothing has happened too early.
class AdsControllerTest : public test::AdsFixture {};

TEST_F(AdsControllerTest, StartInitialisesBothNetworksAndRequestsBothUnitsNamingTheTestDevice) {
    Start();
    EXPECT_EQ(first->appId(), ads->AdMobAppID);
    EXPECT_EQ(second->gameId(), ads->VideoNetworkGameID);
    // One request for each unit of the first network, the rewarded one before the interstitial.
    ASSERT_EQ(first->loads().size(), 2u);
    EXPECT_EQ(first->loads()[0].adUnitId, ads->AdMobRewardID);
    EXPECT_EQ(first->loads()[1].adUnitId, ads->AdMobInterstitialID);
    for (const auto& load : first->loads())
        EXPECT_EQ(load.testDevices, (std::vector<std::string>{Settings::GetString("ads.testDeviceId", "")}));
    EXPECT_TRUE(ads->GetAdMobReward()->IsLoaded());
    EXPECT_TRUE(ads->GetAdMobInterstitial()->IsLoaded());
}

TEST_F(AdsControllerTest, RewardedVideoWatchedToTheEndRewardsOnceInTheFrameAfterItsCloseAndIsRequestedAgain) {
    Start();
    ASSERT_TRUE(ads->IsRewardReady());
    ASSERT_FALSE(Muted());
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    EXPECT_TRUE(Muted());
    ASSERT_NE(DesktopAdvert::Showing(), nullptr);
    EXPECT_EQ(DesktopAdvert::Showing()->kind(), DesktopKind::RewardedVideo);
    EXPECT_EQ(DesktopAdvert::Showing()->source(), ads->AdMobRewardID);

    WatchToTheEnd();
    // A frame alone changes nothing here, because the events of the close are still held by the
    // network.
    host->Step();
    EXPECT_EQ(runs, 0) << "the network has not reported yet";
    EXPECT_TRUE(Muted());
    Arrive();
    EXPECT_EQ(runs, 0) << "handlers only set flags; the frame hook acts";
    EXPECT_TRUE(Muted());
    // This one frame sees both the earned flag and the close, so it unmutes, runs the callback and
    // requests the next video.
    host->Step();
    EXPECT_FALSE(Muted());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(LoadsOf(ads->AdMobRewardID), 2u) << "a new rewarded video is requested";
    // The callback stays in the list, so only cleared flags keep these further frames from running
    // it again.
    host->Step(5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ads->GetEventCallBackReward().Count(), 1u) << "the list keeps its callback until the next show";

    Arrive();
    EXPECT_TRUE(ads->IsRewardReady()) << "the new one has loaded";
}

TEST_F(AdsControllerTest, RewardedVideoClosedEarlyGivesNoRewardAndIsRequestedAgain) {
    Start();
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    // The close arrives without a reward event. The sound and the new request depend on the close
    // alone, the callback on both.
    CloseEarly();
    Arrive();
    host->Step(3);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(LoadsOf(ads->AdMobRewardID), 2u);
}

TEST_F(AdsControllerTest, SecondNetworkServesWhenTheFirstHasNothingOnlyFinishedRewards) {
    const struct {
        const char* name;
        bool watched;
        int runs;
    } cases[] = {{"skipped", false, 0}, {"finished", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls these once per test, so the second case needs them by hand to
        // get new networks, a new host and a new controller.
        TearDown();
        SetUp();
        // The first network's loads fail while the second's succeed, which leaves the second as
        // the only one able to serve.
        Start(/*firstLoads=*/false);
        ASSERT_TRUE(ads->IsRewardReady());
        int runs = 0;
        ads->ShowRewardVideo(Counting(runs));
        ASSERT_NE(DesktopAdvert::Showing(), nullptr);
        EXPECT_EQ(DesktopAdvert::Showing()->source(), "rewardedVideo");
        if (c.watched)
            WatchToTheEnd();
        else
            CloseEarly();
        EXPECT_TRUE(Muted());
        Arrive();
        host->Step(2);
        EXPECT_FALSE(Muted());
        EXPECT_EQ(runs, c.runs);
        // The count of 1 is the request made at the start.
        EXPECT_EQ(LoadsOf(ads->AdMobRewardID), 1u) << "the first network's failed load is not retried";
    }
}

TEST_F(AdsControllerTest, NeitherNetworkReadyShowsNothingAndNeverRuns) {
    Start(false, false);
    EXPECT_FALSE(ads->IsRewardReady());
    int runs = 0;
    // The callback is added to the list even though no advert opens, and with no close to follow
    // nothing ever runs it.
    ads->ShowRewardVideo(Counting(runs));
    EXPECT_EQ(DesktopAdvert::Showing(), nullptr);
    EXPECT_TRUE(second->shows().empty());
    EXPECT_FALSE(Muted());
    Arrive();
    host->Step(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ads->GetEventCallBackReward().Count(), 1u) << "the callback stays in the list, unrun";
}

TEST_F(AdsControllerTest, InterstitialWithNothingLoadedDoesNothing) {
    Start(false, false);
    ads->ShowInterstitial();
    EXPECT_EQ(DesktopAdvert::Showing(), nullptr);
    EXPECT_TRUE(second->shows().empty());
    EXPECT_FALSE(Muted()) << "the sound stays as it was";
}

TEST_F(AdsControllerTest, FirstNetworkInterstitialIsRequestedAgainAfterItCloses) {
    Start();
    ads->ShowInterstitial();
    ASSERT_NE(DesktopAdvert::Showing(), nullptr);
    EXPECT_EQ(DesktopAdvert::Showing()->kind(), DesktopKind::Interstitial);
    CloseEarly();
    Arrive();
    host->Step();
    // One request from the start and one after the close.
    EXPECT_EQ(LoadsOf(ads->AdMobInterstitialID), 2u);
}

TEST_F(AdsControllerTest, SecondNetworkInterstitialEndsWithoutANewRequest) {
    Start(false, true);
    ads->ShowInterstitial();
    ASSERT_NE(DesktopAdvert::Showing(), nullptr);
    EXPECT_EQ(DesktopAdvert::Showing()->source(), "video");
    EXPECT_TRUE(Muted());
    WatchToTheEnd();
    Arrive();
    host->Step();
    EXPECT_FALSE(Muted());
    // These two are the rewarded and interstitial requests made at the start, both of which
    // failed.
    EXPECT_EQ(first->loads().size(), 2u) << "nothing is requested for the second network's adverts";
    EXPECT_EQ(second->shows(), (std::vector<std::string>{"video"}));
}

TEST_F(AdsControllerTest, InterstitialDropsARewardNotYetDelivered) {
    Start();
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    WatchToTheEnd();
    first->events().DeliverNext();  // the reward; its close is still on the way
    ASSERT_TRUE(ads->GetRewardComplete());
    // Showing an interstitial clears the earned flag and empties the callback list, even though
    // the rewarded video's close has not arrived yet.
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->GetRewardComplete());
    EXPECT_EQ(ads->GetEventCallBackReward().Count(), 0u);
    // The delayed close now finds neither a flag nor a callback, so the frames after it deliver
    // nothing.
    Arrive();
    host->Step(2);
    EXPECT_EQ(runs, 0);
}

TEST_F(AdsControllerTest, RewardIsDeliveredOnlyInAFrameThatSeesTheClose) {
    Start();
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    WatchToTheEnd();
    // DeliverNext hands over a single event. By default the reward comes before the close, which
    // lets frames run between the two.
    first->events().DeliverNext();  // reward earned, not yet closed
    host->Step(3);
    EXPECT_EQ(runs, 0) << "the earned flag alone does nothing";
    first->events().DeliverNext();  // closed
    host->Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(AdsControllerTest, RewardReportedAfterTheCloseWasHandledIsNotDeliveredAndTheNextShowClearsIt) {
    Start();
    // Reverses the usual order, so that the close arrives before the reward.
    first->settings().lateReward = true;
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    WatchToTheEnd();
    first->events().DeliverNext();  // closed
    // This frame handles the close while the earned flag is still unset, so it ends the show
    // without a reward. The flag that is set afterwards has no close left to go with it.
    host->Step();
    first->events().DeliverNext();  // the late reward
    ASSERT_TRUE(ads->GetRewardComplete());
    Arrive();
    host->Step(3);
    EXPECT_EQ(runs, 0);

    int again = 0;
    // The show has to clear the leftover flag first. Otherwise the early close below would meet a
    // set flag and pay for a video that was not watched to its end.
    ads->ShowRewardVideo(Counting(again));
    EXPECT_FALSE(ads->GetRewardComplete());
    CloseEarly();
    first->events().DeliverNext();  // the early close only
    host->Step(2);
    EXPECT_EQ(runs + again, 0) << "the late reward does not ride on the next video";
}

TEST_F(AdsControllerTest, TwoShowsBeforeAnyCloseKeepOnlyTheSecondCallback) {
    // The second network is kept empty so that the second show cannot fall back to it.
    Start(true, false);
    int firstRuns = 0, secondRuns = 0;
    ads->ShowRewardVideo(Counting(firstRuns));
    // No second advert opens, yet the list is replaced, so the video already on the screen pays
    // out to the second callback.
    ads->ShowRewardVideo(Counting(secondRuns));  // the first network's video is already up
    EXPECT_EQ(ads->GetEventCallBackReward().Count(), 1u);
    WatchToTheEnd();
    Arrive();
    host->Step(2);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(AdsControllerTest, EventsAfterTheControllerIsGoneReachNothing) {
    Start();
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    WatchToTheEnd();
    // The advert has been closed but its events are still waiting, so they will arrive after their
    // receiver has gone.
    host->scene().Destroy(&ads->gameObject());
    host->Step();
    EXPECT_EQ(AdsController::Shared(), nullptr);
    Arrive();  // would write into a freed controller without the gate
    host->Step();
    EXPECT_EQ(runs, 0);
}

// Frames keep running while the networks report whenever their thread gets round to it.
TEST_F(AdsControllerTest, EventsArrivingOnTheirOwnTimeWhileFramesRun) {
    // Runs frames about a millisecond apart until the condition holds or ten seconds have passed.
    // The condition is asked once more at the end, so a timeout returns false and fails the
    // assertion instead of hanging the test.
    const auto runUntil = [this](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    // Undoes the fixture's hold, so each network's thread now delivers by itself, with a delay of
    // 2 ms.
    for (auto* events : {&first->events(), &second->events()}) {
        events->SetDelay(0.002);
        events->Hold(false);
    }
    first->settings().loadSeconds = 0.01;
    // The objects are created here and not through Start, which would deliver the events by hand.
    sound = host->scene().CreateObject("Sound")->AddComponent<SoundManager>();
    ads = host->scene().CreateObject("Ads")->AddComponent<AdsController>();
    ASSERT_TRUE(runUntil([this] { return ads->IsRewardReady(); }));
    int runs = 0;
    ads->ShowRewardVideo(Counting(runs));
    WatchToTheEnd();
    ASSERT_TRUE(runUntil([&] { return runs > 0; }));
    EXPECT_FALSE(Muted());
    host->Step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(AdsControllerTest, IdentifierSettingsOfTheWrongShapeFallBackToTheBuiltInValues) {
    Log::StartCapture();
    // The identifiers are settled during construction, so a controller outside any scene is enough
    // to read them.
    const AdsController defaults;
    EXPECT_TRUE(Log::StopCapture().empty()) << "the shipped settings have the right shapes";
    // The app id has a slash where the accepted one further down has a tilde, the rewarded unit
    // has a shortened first number, and the interstitial unit has a tilde in place of the slash.
    // The member pointer lets one loop check a different field for each row.
    const struct {
        const char* setting;
        const char* value;
        std::string AdsController::*field;
    } cases[] = {
        {"ads.adMobAppId", "ca-app-pub-1234567890123456/1234567890", &AdsController::AdMobAppID},
        {"ads.adMobRewardId", "ca-app-pub-123/1234567890", &AdsController::AdMobRewardID},
        {"ads.adMobInterstitialId", "ca-app-pub-1234567890123456~1234567890", &AdsController::AdMobInterstitialID},
        {"ads.videoNetworkGameId", "123456", &AdsController::VideoNetworkGameID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Reloading drops the bad value of the previous row. Without it the second row would log
        // two lines and not one.
        Settings::Load();
        Settings::Set(c.setting, c.value);
        Log::StartCapture();
        const AdsController controller;
        const auto lines = Log::StopCapture();
        EXPECT_EQ(controller.*c.field, defaults.*c.field);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.value), std::string::npos) << lines[0].text;
    }
    Settings::Load();
    // The counterpart to the rows above: it shows that the fallback does not simply replace every
    // setting.
    Settings::Set("ads.adMobAppId", "ca-app-pub-1234567890123456~1234567890");
    EXPECT_EQ(AdsController().AdMobAppID, "ca-app-pub-1234567890123456~1234567890") << "a well-formed setting is taken";
    EXPECT_EQ(defaults.VideoNetworkRewardID, "rewardedVideo");
    EXPECT_EQ(defaults.VideoNetworkInterstitialID, "video");
    EXPECT_EQ(defaults.AdMobBannerID, "");
}

}  // namespace
}  // namespace grove
