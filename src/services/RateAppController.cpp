#include "services/RateAppController.h"

#include "host/runtime/Shared.h"

namespace grove {

RateAppController& RateAppController::Shared() { return SharedInstance<RateAppController>::Get(); }

}  // namespace grove
