// The windows a phone would draw natively, as the desktop draws them over the game: every open
// message dialog and rate prompt with its texts, and the rate requests of this run.
#include "automation/ObjectPath.h"
#include "automation/StateDump.h"
#include "host/runtime/Host.h"
#include "host/scene/Scene.h"
#include "host/services/DesktopRateLibrary.h"
#include "host/services/DialogWindow.h"

namespace grove {
namespace {

Json Dialogs(Host& host) {
    Json open = Json::array();
    for (auto& root : host.scene().roots())
        for (DialogWindow* w : root->GetComponentsInChildren<DialogWindow>())
            if (w->open()) {
                const DialogWindow::Contents& c = w->contents();
                open.push_back({{"title", c.title}, {"message", c.message}, {"positive", c.positiveLabel},
                                {"negative", c.negativeLabel}, {"path", ObjectPath::Of(w->gameObject())}});
            }
    return {{"open", std::move(open)}, {"rateRequests", DesktopRateLibrary::Requests()}};
}

}  // namespace
}  // namespace grove

GROVE_DUMP_SECTION(dialogs, grove::StateDump::Needs::RunningApp,
                   [](const grove::StateDump::Context& context) { return grove::Dialogs(*context.host); })
