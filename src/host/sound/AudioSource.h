// Plays an audio clip from an object, through an output mixer group, at a volume, once or in a
// loop. Its clock runs on game time: a clip without loop stops after its length on any device,
// and a 3D source follows its object. Added in data or at run time with AddComponent.
#pragma once

#include <memory>

#include "host/data/Assets.h"
#include "host/scene/Component.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioDevice.h"
#include "host/sound/AudioMixer.h"

namespace grove {

class AudioSystem;

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    AssetRef<AudioMixerGroup> outputAudioMixerGroup;  // none: heard at its own volume
    float volume = 1;                                 // 0..1
    bool mute = false;                                // keeps playing (and its place) unheard
    bool loop = false;
    bool playOnAwake = true;  // starts by itself each time the source is enabled
    float reverbZoneMix = 1;  // share fed to reverb zones (none exist yet; kept for the data)
    float spatialBlend = 0;   // below 0.5 heard centred; from 0.5 placed at the object

    // Plays the clip from its beginning (restarting it if it sounds). Nothing happens without a
    // clip, or while the source is disabled or its object hidden.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip; 0 when not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class AudioSystem;
    // What a copy does not take: a clone starts silent.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }

        AudioSystem* system = nullptr;          // set while enabled, when the host has audio
        std::shared_ptr<const AudioClip> clip;  // the clip being played
        bool playing = false;
        double start = 0;  // game time at which the clip's time 0 was
        bool loopSeen = false;
        VoiceId voice = 0;
        VoiceState sent;  // last state given to the device
    };

    // End of frame (AudioSystem): stop at the clip's end, send what changed to the device.
    void Sync();
    // The audio system is going away.
    void Detach();
    VoiceState State() const;
    // Loop switched off while playing: the pass under way finishes.
    void ObserveLoop() const;

    mutable Playback pb_;
};

}  // namespace grove
