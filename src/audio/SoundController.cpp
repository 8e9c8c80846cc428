#include "audio/SoundController.h"

#include "host/runtime/Shared.h"

namespace grove {

SoundController& SoundController::Shared() { return SharedInstance<SoundController>::Get(); }

void SoundController::BlockStone() {}
void SoundController::BlockSand() {}
void SoundController::BlockWood() {}
void SoundController::SeedOnGound() {}
void SoundController::GrowTree() {}
void SoundController::CollectLeaf() {}

}  // namespace grove
