/*
 * Loads and shows rewarded and interstitial ads, trying AdNetwork first and VideoAdNetwork when
 * the first has nothing loaded. The constructor takes checked identifiers from the settings, and
 * OnFirstFrame initialises both networks and requests the first ads. A show call switches the
 * sound state and hands over callbacks that only set flags; OnFrame picks those flags up, restores
 * the sound, pays the reward and requests a replacement. The callbacks pass through gate, which
 * OnDestroy closes.
 */
#include "services/AdsController.h"

#include <cctype>

#include "audio/SoundController.h"
#include "host/data/Settings.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/services/AdNetwork.h"

namespace grove {

GROVE_COMPONENT(AdsController)

namespace {
// Built-in values of the identifier settings; assets/settings.json carries the same.
constexpr const char* kAppId = "ca-app-pub-6402918573102846~3817260594";
constexpr const char* kInterstitialId = "ca-app-pub-6402918573102846/5093847162";
constexpr const char* kRewardId = "ca-app-pub-6402918573102846/7261539048";
constexpr const char* kGameId = "3958214";
constexpr const char* kTestDeviceId = "9CFC21BE280652845B3199CA3F9130B7";

bool Digits(std::string_view s, std::size_t n) {
    if (s.size() != n) return false;
    // The cast matters: isdigit is undefined for a negative char.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "ca-app-pub-" and sixteen digits, then `separator` and ten digits.
bool IsAdMobId(std::string_view s, char separator) {
    constexpr std::string_view prefix = "ca-app-pub-";
    constexpr std::size_t publisher = prefix.size() + 16;
    // The length, 11 + 16 + 1 + 10 = 38, is tested first, so the later substr calls and the index
    // 27 stay inside the text.
    return s.size() == publisher + 1 + 10 && s.starts_with(prefix) && Digits(s.substr(prefix.size(), 16), 16) &&
           s[publisher] == separator && Digits(s.substr(publisher + 1), 10);
}

bool IsAppId(std::string_view s) { return IsAdMobId(s, '~'); }
bool IsUnitId(std::string_view s) { return IsAdMobId(s, '/'); }
bool IsGameId(std::string_view s) { return Digits(s, 7); }
bool IsDeviceId(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// valid and shape belong together: one decides, the other describes the expected form in the log.
// The built-in value is returned without being tested after a refusal.
std::string Identifier(const char* name, const char* builtIn, bool (*valid)(std::string_view), const char* shape) {
    std::string value = Settings::GetString(name, builtIn);
    if (valid(value)) return value;
    Log::Error("ADS", std::string("setting ") + name + " = '" + value + "' is not " + shape + "; using the built-in value");
    return builtIn;
}
}  // namespace

AdsController::AdsController()
    : AdMobAppID(Identifier("ads.adMobAppId", kAppId, IsAppId, "an application identifier (publisher~ten digits)")),
      AdMobInterstitialID(Identifier("ads.adMobInterstitialId", kInterstitialId, IsUnitId, "a unit identifier (publisher/ten digits)")),
      AdMobRewardID(Identifier("ads.adMobRewardId", kRewardId, IsUnitId, "a unit identifier (publisher/ten digits)")),
      VideoNetworkGameID(Identifier("ads.videoNetworkGameId", kGameId, IsGameId, "seven decimal digits")),
      testDeviceId(Identifier("ads.testDeviceId", kTestDeviceId, IsDeviceId, "32 upper-case hexadecimal digits")) {}

// Beyond the base, only the identifiers are copied; loaded ads, flags, the reward callback and the
// gate are not taken from the original.
AdsController::AdsController(const AdsController& o)
    : Component(o),
      AdMobAppID(o.AdMobAppID),
      AdMobBannerID(o.AdMobBannerID),
      AdMobInterstitialID(o.AdMobInterstitialID),
      AdMobRewardID(o.AdMobRewardID),
      VideoNetworkGameID(o.VideoNetworkGameID),
      VideoNetworkRewardID(o.VideoNetworkRewardID),
      VideoNetworkInterstitialID(o.VideoNetworkInterstitialID),
      testDeviceId(o.testDeviceId) {}

AdsController* AdsController::Shared() { return staticObject.get(); }

void AdsController::OnCreate() { staticObject = this; }

void AdsController::OnFirstFrame() { InitialiseAds(); }

void AdsController::OnFrame() {
    // A reward waits here until its ad has closed. After a finished video both rewardComplete and
    // closeVideoNetworkReward are true: the sound is restored, the callback runs once because
    // exchange clears the flag, and the close flag drops.
    if (closeAdMobReward || closeVideoNetworkReward || closeVungleReward) {
        SoundController::Shared().SetSoundAds(false);
        // The list keeps its callback; the next show clears it.
        if (rewardComplete.exchange(false)) eventCallBackReward.Invoke();
        // The rewarded ad that just closed is spent, so a new one is created and loaded for the
        // next show.
        if (closeAdMobReward.exchange(false)) RequestAdMobReward();
        closeVideoNetworkReward = false;
    }
    if (closeAdMobInterstitial || closeVideoNetworkInterstitial || closeVungleInterstitial) {
        SoundController::Shared().SetSoundAds(false);
        if (closeAdMobInterstitial.exchange(false)) RequestAdMobInterstitial();
        closeVideoNetworkInterstitial = false;
    }
}

// The wrapped callbacks capture this, and a network may still hold them when the component goes,
// so the gate must close with it.
void AdsController::OnDestroy() { gate.Close(); }

// Both networks are initialised before the first requests. Only AdMob ads are requested here; the
// video network is just asked IsReady later.
void AdsController::InitialiseAds() {
    VideoAdNetwork::Active().Initialize(VideoNetworkGameID);
    AdNetwork::Active().Initialize(AdMobAppID);
    RequestAdMobReward();
    RequestAdMobInterstitial();
}

AdRequest AdsController::BuildRequest() const { return AdRequest{}.AddTestDevice(testDeviceId); }

void AdsController::RequestAdMobReward() {
    adMobReward = AdNetwork::Active().CreateRewardedAd(AdMobRewardID);
    adMobReward->SubscribeUserEarnedReward(gate.Wrap<const AdSender&, const AdReward&>(
        [this](const AdSender& s, const AdReward& r) { HandleUserEarnedReward(s, r); }));
    adMobReward->SubscribeAdClosed(gate.Wrap<const AdSender&, const AdEventArgs&>(
        [this](const AdSender& s, const AdEventArgs& a) { HandleRewardedAdClosed(s, a); }));
    adMobReward->LoadAd(BuildRequest());
}

void AdsController::RequestAdMobInterstitial() {
    adMobInterstitial = AdNetwork::Active().CreateInterstitialAd(AdMobInterstitialID);
    adMobInterstitial->LoadAd(BuildRequest());
    adMobInterstitial->SubscribeAdClosed(gate.Wrap<const AdSender&, const AdEventArgs&>(
        [this](const AdSender& s, const AdEventArgs& a) { HandleOnAdClosed(s, a); }));
}

// Checks the networks in the same order as ShowRewardVideo, so true here means that call would
// find an ad to show at this moment.
bool AdsController::IsRewardReady() const {
    if (adMobReward && adMobReward->IsLoaded()) return true;
    return VideoAdNetwork::Active().IsReady(VideoNetworkRewardID);
}

void AdsController::ShowRewardVideo(Callback funcCallBack) {
    // Clears a reward left from an earlier show, so that it cannot pay the new callback. With no
    // ad ready nothing is shown, and funcCallBack stays in the list uncalled.
    rewardComplete = false;
    eventCallBackReward.RemoveAll();
    eventCallBackReward.Add(std::move(funcCallBack));
    if (adMobReward && adMobReward->IsLoaded()) {
        SoundController::Shared().SetSoundAds(true);
        adMobReward->Show();
        return;
    }
    VideoAdNetwork& network = VideoAdNetwork::Active();
    if (network.IsReady(VideoNetworkRewardID)) {
        SoundController::Shared().SetSoundAds(true);
        network.Show(VideoNetworkRewardID,
                     {gate.Wrap<VideoAdNetwork::ShowResult>([this](VideoAdNetwork::ShowResult r) { VideoNetworkCallbackReward(r); })});
    }
}

void AdsController::ShowInterstitial() {
    // Dropping the callback keeps one left from an earlier rewarded show from running after an
    // interstitial.
    rewardComplete = false;
    eventCallBackReward.RemoveAll();
    if (adMobInterstitial && adMobInterstitial->IsLoaded()) {
        SoundController::Shared().SetSoundAds(true);
        adMobInterstitial->Show();
        return;
    }
    VideoAdNetwork& network = VideoAdNetwork::Active();
    if (network.IsReady(VideoNetworkInterstitialID)) {
        SoundController::Shared().SetSoundAds(true);
        network.Show(VideoNetworkInterstitialID, {gate.Wrap<VideoAdNetwork::ShowResult>(
                                                     [this](VideoAdNetwork::ShowResult r) { VideoNetworkCallbackInterstitial(r); })});
    }
}

void AdsController::HandleUserEarnedReward(const AdSender&, const AdReward&) { rewardComplete = true; }

void AdsController::HandleRewardedAdClosed(const AdSender&, const AdEventArgs&) { closeAdMobReward = true; }

void AdsController::HandleOnAdClosed(const AdSender&, const AdEventArgs&) { closeAdMobInterstitial = true; }

void AdsController::VideoNetworkCallbackReward(VideoAdNetwork::ShowResult result) {
    // A result other than Finished closes the ad without paying. The reward flag is set before the
    // close flag because OnFrame looks at the reward only once it sees a close.
    if (result == VideoAdNetwork::ShowResult::Finished) rewardComplete = true;
    closeVideoNetworkReward = true;
}

// The result is ignored: however the ad ended, OnFrame has to restore the sound.
void AdsController::VideoNetworkCallbackInterstitial(VideoAdNetwork::ShowResult) { closeVideoNetworkInterstitial = true; }

}  // namespace grove
