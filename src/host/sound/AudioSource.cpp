/*
 * Turns a component's settings into one device voice and keeps that voice in step with them.
 * OnEnable joins the host's audio system, Play creates the voice on first use and starts it, and
 * Sync then sends a new VoiceState only when it differs from the last one sent. Whether a clip
 * still plays is worked out from game time in isPlaying, not asked of the device. System and voice
 * are cleared together, on disable or when the system goes away.
 */
#include "host/sound/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Host.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/sound/AudioSystem.h"

namespace grove {

GROVE_COMPONENT(AudioSource)

void AudioSource::OnEnable() {
    if (!pb_.system) {
        Host* host = Host::Current();
        pb_.system = host ? host->GetSystem<AudioSystem>() : nullptr;
        if (pb_.system) pb_.system->Add(this);
    }
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Needs the system and voice that are cleared below, so it comes first.
    Stop();
    if (pb_.system) {
        if (pb_.voice) pb_.system->device().DestroyVoice(pb_.voice);
        pb_.system->Remove(this);
    }
    pb_.voice = 0;
    pb_.system = nullptr;
}

void AudioSource::Play() {
    if (!scene() || !isActiveAndEnabled()) return;
    pb_.clip = clip.ptr;
    if (!pb_.clip) {
        Stop();
        return;
    }
    // Set before the system check, so a source in a host without audio still runs its clock and
    // answers isPlaying and time.
    pb_.playing = true;
    pb_.start = Time::time();
    pb_.loopSeen = loop;
    if (!pb_.system) return;
    AudioDevice& device = pb_.system->device();
    if (!pb_.voice) pb_.voice = device.CreateVoice();
    pb_.sent = State();
    device.Play(pb_.voice, pb_.clip, 0, pb_.sent, gameObject().Path());
}

void AudioSource::Stop() {
    bool was = pb_.playing;
    pb_.playing = false;
    if (was && pb_.system && pb_.voice) pb_.system->device().Stop(pb_.voice);
}

void AudioSource::ObserveLoop() const {
    // Moves the start forward by the whole passes already played, so the length test in isPlaying
    // measures only the current one. With a 3 s clip started at 10 and the loop seen off at 17.5,
    // two passes are dropped: start becomes 16 and the clip ends at 19. It runs from const
    // queries, which is why the playback state is mutable.
    if (pb_.loopSeen && !loop && pb_.clip) {
        double len = pb_.clip->lengthSeconds();
        if (len > 0) pb_.start += std::floor((Time::time() - pb_.start) / len) * len;
    }
    pb_.loopSeen = loop;
}

bool AudioSource::isPlaying() const {
    if (!pb_.playing || !pb_.clip || pb_.clip != clip.ptr) return false;
    double len = pb_.clip->lengthSeconds();
    if (len <= 0) return false;
    ObserveLoop();
    return loop || Time::time() - pb_.start < len;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double elapsed = Time::time() - pb_.start;
    // isPlaying has already moved the start after a loop change and ruled out a zero length, which
    // fmod could not divide by.
    return float(loop ? std::fmod(elapsed, pb_.clip->lengthSeconds()) : elapsed);
}

VoiceState AudioSource::State() const {
    VoiceState s;
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    s.volume = volume;
    s.mute = mute;
    // The group scales the clamped volume: 1.5 in a group at 0.5 gives a gain of 0.5, while the
    // volume field keeps the raw 1.5.
    s.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * (group ? group->EffectiveVolume() : 1.0f);
    s.loop = loop;
    s.spatial = spatialBlend >= 0.5f;
    s.position = transform().position();
    s.reverbZoneMix = reverbZoneMix;
    s.group = group;
    return s;
}

void AudioSource::Sync() {
    if (!pb_.playing || !pb_.voice) return;
    if (!isPlaying()) {
        Stop();  // the clip ran out, or another clip was put in
        return;
    }
    VoiceState now = State();
    if (now == pb_.sent) return;
    pb_.sent = now;
    // A nonzero voice implies a system, since both are cleared together.
    pb_.system->device().Update(pb_.voice, now);
}

void AudioSource::Detach() {
    pb_.system = nullptr;
    pb_.voice = 0;
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("outputAudioMixerGroup", outputAudioMixerGroup);
    v("volume", volume);
    v("mute", mute);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("reverbZoneMix", reverbZoneMix);
    v("spatialBlend", spatialBlend);
}

}  // namespace grove
