#include "services/AdsController.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

AdsController* AdsController::Shared() { return staticObject.get(); }

void AdsController::OnCreate() { staticObject = this; }

GROVE_COMPONENT(AdsController)

}  // namespace grove
