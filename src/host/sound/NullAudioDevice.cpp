/*
 * Imitates playback without output by keeping, for each voice, its clip, its state and the game
 * time at which the clip began. Nothing is advanced from frame to frame: Sounding compares the
 * current time with that start whenever it is asked. Play also appends a record to a bounded
 * history, which PlaysOf searches by clip name and which later stops and updates leave as it was.
 */
#include "host/sound/NullAudioDevice.h"

#include <cmath>

#include "host/runtime/Time.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioMixer.h"

namespace grove {

bool NullAudioDevice::Voice::Sounding() const {
    if (!started || !clip || clip->lengthSeconds() <= 0) return false;
    return state.loop || Time::time() - start < clip->lengthSeconds();
}

VoiceId NullAudioDevice::CreateVoice() {
    VoiceId id = next_++;
    voices_.emplace(id, Voice{});
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                           const VoiceState& state, std::string_view owner) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !clip) return;
    // Backdating the start accounts for the offset: a 5 s clip played at time 10 from offset 2
    // gets start 8 and falls silent at 13.
    it->second = Voice{clip, state, Time::time() - offset, true};
    plays_.push_back(PlayRecord{voice, clip->name(), std::string(owner), state.group ? state.group->name() : std::string(),
                          Time::time(), offset, state.volume, state.gain, state.mute, state.loop, state.position});
    // Each Play adds one record, so dropping one is enough to hold the limit.
    if (plays_.size() > kKeptPlays) plays_.pop_front();
}

void NullAudioDevice::Stop(VoiceId voice) {
    // Clip and state stay in place, so FindVoice still shows what the voice last played.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.started = false;
}

void NullAudioDevice::Update(VoiceId voice, const VoiceState& state) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // Loop switched off: the pass under way plays to its end, as it would on a real device.
    if (v.started && v.state.loop && !state.loop && v.clip && v.clip->lengthSeconds() > 0) {
        double len = v.clip->lengthSeconds();
        // Skips the finished passes: a 4 s clip started at 0 and unlooped at 9 gets start 8 and
        // ends at 12.
        v.start += std::floor((Time::time() - v.start) / len) * len;
    }
    // Replaced last, because the test above needs the old loop flag.
    v.state = state;
}

std::vector<NullAudioDevice::PlayRecord> NullAudioDevice::PlaysOf(std::string_view clip) const {
    std::vector<PlayRecord> out;
    for (const PlayRecord& p : plays_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

// The pointer stays valid while other voices come and go, until this voice is destroyed.
const NullAudioDevice::Voice* NullAudioDevice::FindVoice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

int NullAudioDevice::SoundingCount(std::string_view clip) const {
    int n = 0;
    // Sounding is tested before the name because it rules out voices with no clip.
    for (const auto& [id, v] : voices_)
        if (v.Sounding() && (clip.empty() || v.clip->name() == clip)) ++n;
    return n;
}

}  // namespace grove
