#include "audio/SoundController.h"

#include "host/runtime/Shared.h"

namespace grove {

SoundController& SoundController::Shared() { return SharedInstance<SoundController>::Get(); }

void SoundController::SetSoundAds(bool) {}

}  // namespace grove
