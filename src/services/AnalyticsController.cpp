/*
 * Turns game events into named calls on the active analytics service. Creation registers the
 * instance and logs the login event; the first-frame hook then reports the launches counted so far
 * and raises the stored count. The Send methods keep no state and look the service up on each
 * call.
 */
#include "services/AnalyticsController.h"

#include <climits>
#include <string>

#include "host/scene/ComponentRegistry.h"
#include "host/services/AnalyticsService.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"

namespace grove {

GROVE_COMPONENT(AnalyticsController)

AnalyticsController* AnalyticsController::Shared() { return staticObject.get(); }

void AnalyticsController::OnCreate() {
    staticObject = this;
    InitializeAnalytics();
}

void AnalyticsController::OnFirstFrame() {
    const int count = SavedGame::Shared().GetCompleteCounter();
    const int n = SPlayerPrefs::GetInt("Session", 0);
    // The stored number counts the launches before this one: the first run reads 0, sends nothing
    // and stores 1; the second sends session_1 and stores 2.
    if (n != 0) SendAnalyticsSessionAndComplete(n, count);
    // Stays at INT_MAX, where adding one would overflow a signed int.
    SPlayerPrefs::SetInt("Session", n == INT_MAX ? n : n + 1);
}

void AnalyticsController::InitializeAnalytics() {
    AnalyticsService& service = AnalyticsService::Active();
    service.LogEvent(service.LoginEventName());
}

void AnalyticsController::SendAnalyticsProgress(int lvl, int stars) {
    AnalyticsService::Active().LogEvent("progress", "level_" + std::to_string(lvl), stars);
}

void AnalyticsController::SendAnalyticsAds(std::string_view type, int number) {
    AnalyticsService::Active().LogEvent("ads", type, number);
}

void AnalyticsController::SendAnalyticsSessionAndComplete(int session, int count) {
    AnalyticsService::Active().LogEvent("session_complete", "session_" + std::to_string(session), count);
}

}  // namespace grove
