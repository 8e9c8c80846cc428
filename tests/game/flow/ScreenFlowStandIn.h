// A screen flow controller for tests: registers as the shared UIManager and records the calls the
// level makes, with the game time of each. Like the real controller, it ignores a restart request
// while the restart it started is still running (`restartRunning`, cleared by the test).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/UIManager.h"

namespace grove::test {

class ScreenFlowStandIn : public UIManager {
public:
    struct Call {
        std::string name;
        double time;
    };
    std::vector<Call> calls;
    // Runs inside each recorded call, to look at the world at that moment.
    std::function<void(const std::string&)> onCall;
    bool restartRunning = false;
    int restartsStarted = 0;

    void CompleteLevelBeforeWait() override { Record("CompleteLevelBeforeWait"); }
    void CompleteLevelAfterWait() override { Record("CompleteLevelAfterWait"); }
    void RestartGame() override;

    std::vector<std::string> Names() const;

private:
    void Record(const std::string& name);
};

}  // namespace grove::test
