// Sound through OpenAL Soft: one AL source a voice, one AL buffer a clip (made on first play and
// freed once the clip is gone); a streamed clip plays from a short queue of buffers of its own,
// decoded ahead and refilled at the end of each frame. Opened on the default device, or on a loopback device that mixes
// into memory when asked (tests, recording tools).
#pragma once

#include <memory>
#include <span>
#include <string>

#include "host/sound/AudioDevice.h"

namespace grove {

class OpenAlAudioDevice : public AudioDevice {
public:
    // The system's default output; null (with the reason) when none opens.
    static std::unique_ptr<OpenAlAudioDevice> OpenDefault(std::string* why = nullptr);
    // A device that plays nothing by itself: Render pulls the mix, mono float at `frequency`.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int frequency = 48000, std::string* why = nullptr);
    ~OpenAlAudioDevice() override;

    std::string_view Name() const override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offset, const VoiceState& state,
              std::string_view owner) override;
    void Stop(VoiceId voice) override;
    void Update(VoiceId voice, const VoiceState& state) override;
    void SetListener(Vec3 position) override;
    void EndFrame() override;

    bool IsLoopback() const;
    // Loopback only: mixes out.size() frames of what is sounding. False on a default device.
    bool Render(std::span<float> out);

    struct Impl;

private:
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace grove
