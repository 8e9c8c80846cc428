// The sound setting: what the store holds (what the next start reads), and with the app running
// the setting in force and whether the music and the click are muted now (an advert mutes them
// without touching the setting).
#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "automation/StateDump.h"
#include "host/runtime/Host.h"
#include "host/scene/Scene.h"
#include "persistence/SPlayerPrefs.h"

namespace grove {
namespace {

Json Muted(const AudioSource* source) { return source ? Json(source->mute) : Json(nullptr); }

Json Sound(const StateDump::Context& context) {
    // Read as SoundController reads it: only a stored 1 is on, and nothing stored is on.
    Json out = {{"stored", SPlayerPrefs::GetInt("sound", 1) == 1}};
    if (!context.host) return out;
    out["enabled"] = SoundController::Shared().GetSoundEnable();
    const SoundManager* manager = context.host->scene().FindComponent<SoundManager>();
    out["musicMuted"] = Muted(manager ? manager->BackSource() : nullptr);
    out["clickMuted"] = Muted(manager ? manager->ClickSource() : nullptr);
    return out;
}

}  // namespace
}  // namespace grove

GROVE_DUMP_SECTION(sound, grove::StateDump::Needs::Nothing, grove::Sound)
