#include "host/services/AnalyticsService.h"

#include "host/data/Paths.h"
#include "host/services/DesktopAnalytics.h"

namespace grove {
namespace {
std::unique_ptr<AnalyticsService> active;
}

AnalyticsService& AnalyticsService::Active() {
    if (!active) active = std::make_unique<DesktopAnalytics>(Paths::StateDir() / "analytics.jsonl");
    return *active;
}

AnalyticsService* AnalyticsService::SetActive(std::unique_ptr<AnalyticsService> service) {
    active = std::move(service);
    return active.get();
}

}  // namespace grove
