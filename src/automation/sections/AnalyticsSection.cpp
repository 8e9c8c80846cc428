// What the analytics service has been told since it was opened (it outlives restarts of the app,
// as the real service does), and the launch counter kept for it.
#include "automation/StateDump.h"
#include "host/services/DesktopAnalytics.h"
#include "persistence/SPlayerPrefs.h"

GROVE_DUMP_SECTION(analytics, grove::StateDump::Needs::Nothing, [](const grove::StateDump::Context&) {
    grove::Json events = grove::Json::array();
    if (auto* desktop = dynamic_cast<grove::DesktopAnalytics*>(&grove::AnalyticsService::Active()))
        for (const auto& e : desktop->events())
            events.push_back(e.parameter ? grove::Json{{"name", e.name}, {"parameter", *e.parameter}, {"value", e.value}}
                                         : grove::Json{{"name", e.name}});
    return grove::Json{{"session", grove::SPlayerPrefs::GetInt("Session", 0)}, {"events", std::move(events)}};
})
