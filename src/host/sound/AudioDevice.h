// What the audio system asks of a sound backend (OpenAL or null): voices that play a clip from an
// offset with a gain, a loop flag and a place. The system owns the clocks (game time); a device
// only makes the sound, so both backends give the game the same behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/runtime/Math.h"

namespace grove {

class AudioClip;
class AudioMixerGroup;

using VoiceId = std::uint32_t;  // 0 is no voice

// Everything about a sounding voice that may change while it plays.
struct VoiceState {
    float gain = 1;    // what is heard: volume × the output group's chain, 0 when muted
    float volume = 1;  // the source's own volume, kept for records
    bool mute = false;
    bool loop = false;
    bool spatial = false;  // placed at `position`; otherwise heard centred
    Vec3 position;
    float reverbZoneMix = 1;
    const AudioMixerGroup* group = nullptr;
    bool operator==(const VoiceState&) const = default;
};

// The backend interface; one device is chosen when the host starts.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view Name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` `offset` seconds in, replacing whatever the voice played. `owner` names the
    // playing object (its path) for records.
    virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                      const VoiceState& state, std::string_view owner) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Update(VoiceId voice, const VoiceState& state) = 0;
    virtual void SetListener(Vec3 /*position*/) {}
    // Once a frame, after the sources have been brought up to date.
    virtual void EndFrame() {}
};

}  // namespace grove
