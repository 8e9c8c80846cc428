#include "host/services/AnalyticsService.h"

#include "host/data/Paths.h"
#include "host/runtime/Shared.h"
#include "host/services/DesktopAnalytics.h"

namespace grove {
namespace {
std::unique_ptr<AnalyticsService> active;
bool madeByDefault = false;  // by Active(), not put in use with SetActive
}

AnalyticsService& AnalyticsService::Active() {
    if (!active) {
        active = std::make_unique<DesktopAnalytics>(Paths::StateDir() / "analytics.jsonl");
        madeByDefault = true;
        // The default is the app's own, made for this run's host: a restart starts afresh. One put
        // in use with SetActive belongs to whoever put it there, and stays.
        SharedInstances::OnReset([] {
            if (madeByDefault) active.reset();
            madeByDefault = false;
        });
    }
    return *active;
}

AnalyticsService* AnalyticsService::SetActive(std::unique_ptr<AnalyticsService> service) {
    madeByDefault = false;
    active = std::move(service);
    return active.get();
}

}  // namespace grove
