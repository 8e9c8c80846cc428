/*
 * Logs each call with the game time, then hands its name to the test's hook if one is set.
 */
#include "game/flow/ScreenFlowStandIn.h"

#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove::test {

void ScreenFlowStandIn::RestartGame() {
    // Recorded before the guard, so a refused request still shows up in `calls`.
    Record("RestartGame");
    if (restartRunning) return;
    restartRunning = true;
    ++restartsStarted;
}

std::vector<std::string> ScreenFlowStandIn::Names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name);
    return out;
}

void ScreenFlowStandIn::Record(const std::string& name) {
    calls.push_back({name, Time::time()});
    if (onCall) onCall(name);
}

GROVE_COMPONENT(ScreenFlowStandIn)

}  // namespace grove::test
