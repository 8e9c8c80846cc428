/*
 * Keeps one on/off flag and a reference to the current sound manager, and passes each sound
 * request on through Manager(), which gives null when no live one is registered. SetSound changes
 * the flag, the store and the manager in that order, while SetSoundAds changes the manager alone.
 * The single instance is made by the first call of Shared and dropped by a reset hook.
 */
#include "audio/SoundController.h"

#include "audio/SoundManager.h"
#include "host/runtime/Shared.h"
#include "persistence/SPlayerPrefs.h"

namespace grove {
namespace {
constexpr const char* kSoundKey = "sound";
}

// The store is read here only: afterwards the value in memory is the truth. Anything stored other
// than 1 counts as off; nothing stored (a fresh install) counts as on.
SoundController::SoundController() : soundEnable(SPlayerPrefs::GetInt(kSoundKey, 1) == 1) {}

SoundController& SoundController::Shared() {
    if (!staticObject) {
        staticObject = std::make_unique<SoundController>();
        // After a reset the next call builds a new instance, which reads the store again and has
        // no manager until one registers. A reference kept from before the reset is then dangling.
        SharedInstances::OnReset([] { staticObject.reset(); });
    }
    return *staticObject;
}

SoundManager* SoundController::Manager() const {
    SoundManager* manager = soundManager.get();
    return manager && !manager->IsDestroyed() ? manager : nullptr;
}

void SoundController::SetSoundManager(SoundManager* manager) { soundManager = manager; }

void SoundController::SetSound() {
    soundEnable = !soundEnable;
    SPlayerPrefs::SetInt(kSoundKey, soundEnable ? 1 : 0);
    if (SoundManager* m = Manager()) m->SetSoundEnable(soundEnable);
}

void SoundController::SetSoundAds(bool ads) {
    // With the player's sound off, the end of an advert passes false as well, so the manager stays
    // muted.
    if (SoundManager* m = Manager()) m->SetSoundEnable(ads ? false : soundEnable);
}

void SoundController::Click() {
    if (SoundManager* m = Manager()) m->PlayClick();
}
void SoundController::Back() {
    if (SoundManager* m = Manager()) m->PlayBack();
}
void SoundController::SeedOnGound() {
    if (SoundManager* m = Manager()) m->PlaySeedOnGound();
}
void SoundController::GrowTree() {
    if (SoundManager* m = Manager()) m->PlayGrowTree();
}
void SoundController::CollectLeaf() {
    if (SoundManager* m = Manager()) m->PlayCollectLeaf();
}
void SoundController::WindowLeafs(int number) {
    // The number goes on unchecked; the manager ignores one outside its lists.
    if (SoundManager* m = Manager()) m->PlayWindowLeafs(number);
}
void SoundController::ShowWindowComplete() {
    if (SoundManager* m = Manager()) m->PlayShowWindowComplete();
}
void SoundController::BlockStone() {
    if (SoundManager* m = Manager()) m->PlayBlockStone();
}
void SoundController::BlockSand() {
    if (SoundManager* m = Manager()) m->PlayBlockSand();
}
void SoundController::BlockWood() {
    if (SoundManager* m = Manager()) m->PlayBlockWood();
}
void SoundController::PhPlayer(float volume) {
    if (SoundManager* m = Manager()) m->PlayPhPlayer(volume);
}
void SoundController::PhSand(float volume) {
    if (SoundManager* m = Manager()) m->PlayPhSand(volume);
}
void SoundController::PhWood(float volume) {
    if (SoundManager* m = Manager()) m->PlayPhWood(volume);
}

}  // namespace grove
