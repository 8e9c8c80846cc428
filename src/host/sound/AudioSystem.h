// The host's audio: the device chosen once at start and the audio sources that play through it.
// At the end of each frame it brings every playing source's voice up to date (volume, mute, group
// volumes, position, loop) and lets sources whose clip has run out (in game time) stop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/runtime/HostSystem.h"
#include "host/runtime/Math.h"
#include "host/sound/AudioBackend.h"
#include "host/sound/AudioDevice.h"

namespace grove {

class AudioSource;
class NullAudioDevice;

class AudioSystem : public HostSystem {
public:
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string* why)>;

    // Auto and OpenAL try `openDevice` (the default OpenAL output unless given) and fall back to
    // the null device, saying so in the log; Null never touches OpenAL. Never fails.
    static std::unique_ptr<AudioSystem> Create(AudioBackend want, const DeviceOpener& openDevice = {});

    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    AudioDevice& device() const { return *device_; }
    // The null device when that is what plays (headless, no sound device), else null.
    NullAudioDevice* nullDevice() const;

    // Where 3D sources are heard from (a camera sets it).
    void SetListenerPosition(Vec3 p);
    Vec3 listenerPosition() const { return listener_; }

    std::size_t SourceCount() const { return sources_.size(); }

    void EndFrame() override;

private:
    friend class AudioSource;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;  // enabled sources of the scene
    Vec3 listener_;
};

}  // namespace grove
