// Sounds started since the app last started, from the null audio device (headless runs), and how
// many are sounding now. Empty when a real device plays: it keeps no record.
#include "automation/StateDump.h"
#include "host/runtime/Host.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/NullAudioDevice.h"

GROVE_DUMP_SECTION(audio, grove::StateDump::Needs::RunningApp, [](const grove::StateDump::Context& context) {
    grove::Json played = grove::Json::array();
    int sounding = 0;
    auto* audio = context.host->GetSystem<grove::AudioSystem>();
    if (grove::NullAudioDevice* device = audio ? audio->nullDevice() : nullptr) {
        for (const auto& p : device->plays())
            played.push_back({{"clip", p.clip}, {"owner", p.owner}, {"group", p.group}, {"time", p.time},
                              {"volume", grove::StateDump::Number(p.volume)}, {"mute", p.mute}, {"loop", p.loop}});
        sounding = device->SoundingCount();
    }
    return grove::Json{{"played", std::move(played)}, {"sounding", sounding}};
})
