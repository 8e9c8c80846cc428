// Reports launches, completed levels and rewarded videos to the analytics service, and counts
// launches under "Session". Registers itself as the shared instance when created.
#pragma once

#include <string_view>

#include "host/scene/Component.h"

namespace grove {

class AnalyticsController : public Component {
public:
    // The registered controller, or nullptr: callers drop their report when there is none.
    static AnalyticsController* Shared();

    void OnCreate() override;
    void OnFirstFrame() override;

    // "progress" with "level_<lvl>" = stars: every completion, repeated ones included.
    void SendAnalyticsProgress(int lvl, int stars);
    // "ads" with `type` = number: a rewarded video's reward delivered.
    void SendAnalyticsAds(std::string_view type, int number);
    // "session_complete" with "session_<session>" = count; sent from the first-frame hook.
    void SendAnalyticsSessionAndComplete(int session, int count);

private:
    void InitializeAnalytics();

    static inline Ref<AnalyticsController> staticObject;
};

}  // namespace grove
