// Adverts as a scenario plays them, against the game's advert controller: reports reach the game
// in the frame after they are made, loads fail on request, and the advert on the screen is watched
// to its end or closed early.
#include <gtest/gtest.h>

#include "game/automation/ScriptFixture.h"
#include "services/AdsController.h"

namespace grove::test {
namespace {

// Drives the advert controller with script commands and counts the rewards that reach the game.
// Each test first plays a frame so the loads are reported, asks for a video directly from C++,
// then ends it by script and plays further frames for the report to arrive. The reward counter is
// static because the callback captures nothing, and SetUp clears it for the next test.
class ScriptAdvertsTest : public ScriptFixture {
protected:
    static inline int rewards = 0;

    static std::unique_ptr<HeadlessHost> BuildApp(std::string&) {
        auto host = std::make_unique<HeadlessHost>();
        host->scene().CreateObject("Ads")->AddComponent<AdsController>();
        return host;
    }
    void SetUp() override {
        ScriptFixture::SetUp();
        rewards = 0;
        Runner(BuildApp);
    }
    static void AskForReward() { AdsController::Shared()->ShowRewardVideo(Callback([] { ++rewards; })); }
    Json Calls() { return runner->Dump()["ads"]["calls"]; }
};

TEST_F(ScriptAdvertsTest, AVideoWatchedToItsEndRewardsInTheFrameAfterItCloses) {
    ASSERT_EQ(Play("frames 1"), "");
    EXPECT_TRUE(AdsController::Shared()->IsRewardReady()) << "loads reported by the first frame's input step";
    AskForReward();
    // The advert leaves the screen as soon as the command has run, but the reward needs one more
    // frame, so the two are checked apart.
    ASSERT_EQ(Play("expect /ads/showing/kind rewarded\nexpect /ads/showing/playedToEnd false\nads reward\nexpect /ads/showing null"), "");
    EXPECT_EQ(rewards, 0) << "not before the network has reported";
    ASSERT_EQ(Play("frames 1"), "");
    EXPECT_EQ(rewards, 1) << "reported in the next frame's input step, acted on in its frame hooks";
    ASSERT_EQ(Play("frames 3"), "");
    EXPECT_EQ(rewards, 1) << "once";
    const Json calls = Calls();
    ASSERT_EQ(calls.size(), 6u) << calls.dump();
    EXPECT_EQ(calls[0]["call"], "initialize");
    EXPECT_EQ(calls[0]["network"], "second");
    // The unit is copied from the result itself, so this comparison leaves its value open and
    // fixes the other fields.
    EXPECT_EQ(calls[2], Json({{"network", "first"}, {"call", "load"}, {"kind", "rewarded"}, {"unit", calls[2]["unit"]}, {"fails", false}}));
    EXPECT_EQ(calls[4]["call"], "show");
    EXPECT_EQ(calls[5]["call"], "load") << "a new video is requested after the close";
}

TEST_F(ScriptAdvertsTest, AVideoClosedEarlyGivesNothing) {
    ASSERT_EQ(Play("frames 1"), "");
    AskForReward();
    // The extra frames give a late reward the time to show up before the count is checked.
    ASSERT_EQ(Play("wait 1\nads close-early\nframes 3\nexpect /ads/showing null"), "");
    EXPECT_EQ(rewards, 0);
}

TEST_F(ScriptAdvertsTest, FailedLoadsLeaveTheOtherNetworkOrNothing) {
    // The failure is set before the first frame, since that frame already reports the loads.
    ASSERT_EQ(Play("ads fail first rewarded\nframes 1\nexpect /ads/failing [\"first rewarded\"]"), "");
    EXPECT_TRUE(AdsController::Shared()->IsRewardReady()) << "the second network serves";
    AskForReward();
    ASSERT_EQ(Play("expect /ads/showing/source rewardedVideo\nads reward\nframes 2"), "");
    EXPECT_EQ(rewards, 1) << "a placement video played to its end finishes";

    // The failure set for the first network still holds after the restart, so now both networks
    // fail and no video is ready.
    ASSERT_EQ(Play("ads fail second rewarded\nrestart\nframes 1"), "");
    EXPECT_FALSE(AdsController::Shared()->IsRewardReady());
    AskForReward();
    ASSERT_EQ(Play("frames 1\nexpect /ads/showing null"), "");
    // Every Play parses its own text, so the line number starts again from one.
    EXPECT_EQ(Play("ads reward"), "line 1: ads reward: no advert is on the screen");

    ASSERT_EQ(Play("ads load first rewarded\nads load second rewarded\nrestart\nframes 1\nexpect /ads/failing []"), "");
    EXPECT_TRUE(AdsController::Shared()->IsRewardReady());
}

}  // namespace
}  // namespace grove::test
