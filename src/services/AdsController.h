// Rewarded videos and interstitials. Stand-in with the operations the screen flow controller
// calls; the advertising controller's own file replaces it.
#pragma once

#include "host/runtime/Callback.h"
#include "host/scene/Component.h"

namespace grove {

class AdsController : public Component {
public:
    static AdsController* Shared();

    void OnCreate() override;

    bool IsRewardReady() const { return false; }
    void ShowRewardVideo(Callback) {}
    void ShowInterstitial() {}

private:
    static inline Ref<AdsController> staticObject;
};

}  // namespace grove
