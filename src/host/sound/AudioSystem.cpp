/*
 * Picks an output device and drives the sources registered with it. Create always ends with a
 * device, taking the null one when the wanted one does not open. Sources add and remove themselves
 * as they are enabled and disabled, and the list holds plain pointers that it does not own.
 * EndFrame is the point where their changes reach the device.
 */
#include "host/sound/AudioSystem.h"

#include <algorithm>
#include <cassert>

#include "host/runtime/Log.h"
#include "host/sound/AudioSource.h"
#include "host/sound/NullAudioDevice.h"
#include "host/sound/OpenAlAudioDevice.h"

namespace grove {

std::unique_ptr<AudioSystem> AudioSystem::Create(AudioBackend want, const DeviceOpener& openDevice) {
    std::unique_ptr<AudioDevice> device;
    std::string why;
    switch (want) {
        case AudioBackend::Null:
            break;
        case AudioBackend::Loopback:
            device = OpenAlAudioDevice::OpenLoopback(48000, &why);
            if (!device) Log::Error("AUDIO", "loopback device: " + why + "; using the null device");
            break;
        case AudioBackend::Auto:
        case AudioBackend::OpenAL:
            // Auto and OpenAL open the same way and differ only in whether a failure is logged as
            // information or as an error.
            device = openDevice ? openDevice(&why) : OpenAlAudioDevice::OpenDefault(&why);
            if (device) {
                Log::Info("AUDIO", "playing through '" + std::string(device->Name()) + "'");
            } else if (want == AudioBackend::OpenAL) {
                Log::Error("AUDIO", why + "; the game runs silently on the null device");
            } else {
                Log::Info("AUDIO", why + "; the game runs silently on the null device");
            }
            break;
    }
    if (!device) device = std::make_unique<NullAudioDevice>();
    return std::make_unique<AudioSystem>(std::move(device));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    assert(device_ && "an audio system needs a device; use AudioSystem::Create to get the null one");
}

// Detach only clears the source's own fields and does not call Remove, so the list stays unchanged
// while it is walked. The device is still alive here, as members are destroyed after this body.
AudioSystem::~AudioSystem() {
    // Sources still enabled (a scene that outlives its host) must not call back into a dead system.
    for (AudioSource* s : sources_) s->Detach();
}

NullAudioDevice* AudioSystem::nullDevice() const { return dynamic_cast<NullAudioDevice*>(device_.get()); }

void AudioSystem::SetListenerPosition(Vec3 p) {
    listener_ = p;
    device_->SetListener(p);
}

void AudioSystem::Add(AudioSource* source) {
    // A source listed twice would be synced twice a frame and leave a dangling pointer after one
    // Remove.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    // The last source has taken the removed one's place, so order is not kept: removing A from A,
    // B, C leaves C, B.
    sources_.pop_back();
}

void AudioSystem::EndFrame() {
    // Sources go first, so the device does its own end-of-frame work with this frame's stops and
    // updates already applied.
    for (AudioSource* s : sources_) s->Sync();
    device_->EndFrame();
}

}  // namespace grove
