#include "services/RateAppController.h"

#include "host/runtime/Host.h"
#include "host/runtime/Shared.h"
#include "host/services/RateLibrary.h"

namespace grove {

RateAppController& RateAppController::Shared() {
    staticObject = &SharedInstance<RateAppController>::Get();
    return *staticObject;
}

void RateAppController::ShowRate() {
    // The activity the game runs in: on the desktop, the running host.
    Host* activity = Host::Current();
    if (!activity) return;
    std::unique_ptr<RateLibrary> library = RateLibrary::Create();
    if (!library) return;
    library->ShowRate(*activity);
}

}  // namespace grove
