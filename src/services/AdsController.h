// Shows full-screen adverts: rewarded videos that unlock hints, and interstitials between levels.
// The first network's adverts are loaded ahead of time and preferred; the second network serves
// when the first has nothing loaded. The game's sound is muted while an advert is up.
//
// The networks report on threads of their own. Their handlers only set flags; the frame hook acts
// on them on the main thread, in the frame after the report. The flags are atomic: they are
// written on the networks' threads and read on the main one.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "host/runtime/Callback.h"
#include "host/scene/Component.h"
#include "host/services/AdTypes.h"
#include "host/services/EventGate.h"
#include "host/services/InterstitialAd.h"
#include "host/services/RewardedAd.h"
#include "host/services/VideoAdNetwork.h"

namespace grove {

class AdsController : public Component {
public:
    // Identifiers come from the settings (ads.*), not from the designer.
    std::string AdMobAppID;
    std::string AdMobBannerID;
    std::string AdMobInterstitialID;
    std::string AdMobRewardID;
    std::string VideoNetworkGameID;
    std::string VideoNetworkRewardID = "rewardedVideo";
    std::string VideoNetworkInterstitialID = "video";

    AdsController();
    // A copy takes the identifiers only: adverts, flags and callbacks belong to the live original.
    AdsController(const AdsController& other);

    // The registered controller, or nullptr when the scene has none.
    static AdsController* Shared();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    // A rewarded video can be shown at once.
    bool IsRewardReady() const;
    // Shows a rewarded video if one is ready. `funcCallBack` runs once, in a frame hook after the
    // video has closed, and only if the viewer earned the reward.
    void ShowRewardVideo(Callback funcCallBack);
    // Shows an interstitial if one is ready; drops a reward not yet delivered.
    void ShowInterstitial();

    // Handlers given to the networks; each only sets flags, from any thread.
    void HandleUserEarnedReward(const AdSender& sender, const AdReward& reward);
    void HandleRewardedAdClosed(const AdSender& sender, const AdEventArgs& args);
    void HandleOnAdClosed(const AdSender& sender, const AdEventArgs& args);
    void VideoNetworkCallbackReward(VideoAdNetwork::ShowResult result);
    void VideoNetworkCallbackInterstitial(VideoAdNetwork::ShowResult result);

    // State, for tests and the state dump.
    bool GetRewardComplete() const { return rewardComplete; }
    const CallbackList& GetEventCallBackReward() const { return eventCallBackReward; }
    const RewardedAd* GetAdMobReward() const { return adMobReward.get(); }
    const InterstitialAd* GetAdMobInterstitial() const { return adMobInterstitial.get(); }

private:
    void InitialiseAds();
    void RequestAdMobReward();
    void RequestAdMobInterstitial();
    // Banners are not shown.
    void RequestAdMobBanner() {}
    AdRequest BuildRequest() const;

    static inline Ref<AdsController> staticObject;

    std::atomic<bool> rewardComplete{false};
    std::atomic<bool> closeAdMobReward{false};
    std::atomic<bool> closeVideoNetworkReward{false};
    // No third network is integrated: nothing sets these, the frame hook only tests them.
    std::atomic<bool> closeVungleReward{false};
    std::atomic<bool> closeAdMobInterstitial{false};
    std::atomic<bool> closeVideoNetworkInterstitial{false};
    std::atomic<bool> closeVungleInterstitial{false};
    std::unique_ptr<InterstitialAd> adMobInterstitial;
    std::unique_ptr<RewardedAd> adMobReward;
    CallbackList eventCallBackReward;

    std::string testDeviceId;
    // Closed before this controller goes, so that no late event reaches it. Declared last: it is
    // destroyed first.
    EventGate gate;
};

}  // namespace grove
