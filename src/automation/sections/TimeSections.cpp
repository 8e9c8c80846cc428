// The app's clock: frames run and game time since the app last started.
#include "automation/StateDump.h"
#include "host/runtime/Time.h"

GROVE_DUMP_SECTION(frame, grove::StateDump::Needs::RunningApp,
                   [](const grove::StateDump::Context&) { return grove::Json(grove::Time::frameCount()); })

GROVE_DUMP_SECTION(time, grove::StateDump::Needs::RunningApp, [](const grove::StateDump::Context&) {
    return grove::Json{{"seconds", grove::Time::time()},
                       {"physicsSteps", grove::Time::physicsSteps()},
                       {"delta", grove::StateDump::Number(grove::Time::deltaTime())}};
})
