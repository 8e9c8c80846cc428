#include "host/sound/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <unordered_map>

#include "host/runtime/Log.h"
#include "host/sound/AudioClip.h"

namespace grove {

struct OpenAlAudioDevice::Impl {
    struct Voice {
        ALuint source = 0;  // 0 when OpenAL ran out of sources: the voice is silent
        std::shared_ptr<const AudioClip> clip;  // keeps its buffer's clip alive while attached
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::string name;
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    VoiceId next = 1;
    bool warnedSources = false;
    bool warnedError = false;

    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    void Check(const char* what) {
        ALenum e = alGetError();
        if (e == AL_NO_ERROR || warnedError) return;
        warnedError = true;
        const ALchar* text = alGetString(e);
        Log::Error("AUDIO", std::string("OpenAL error during ") + what + ": " + (text ? text : "unknown") +
                                "; the sound may be missing (further errors are not logged)");
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.buffer;
            // A freed clip's address reused by a new one.
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        ALuint b = 0;
        alGenBuffers(1, &b);
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& data = clip->data();
        alBufferData(b, format, data.data(), ALsizei(data.size() * sizeof(std::int16_t)), clip->frequency());
        Check("loading a clip");
        buffers.emplace(clip.get(), Buffer{clip, b});
        return b;
    }

    static void Apply(ALuint source, const VoiceState& s) {
        alSourcef(source, AL_GAIN, s.gain);
        alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        if (s.spatial) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(source, AL_POSITION, s.position.x, s.position.y, s.position.z);
        } else {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
        }
    }

    ~Impl() {
        if (context) {
            Use();
            for (auto& [id, v] : voices)
                if (v.source) alDeleteSources(1, &v.source);
            for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenDefault(std::string* why) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        if (why) *why = "no OpenAL output device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) {
        if (why) *why = "the OpenAL device opened but gave no context";
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->name = name ? name : "OpenAL";
    impl->Use();
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int frequency, std::string* why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (why) *why = "this OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!impl->device) {
        if (why) *why = "the OpenAL loopback device did not open";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, 0};
    if (!alcIsRenderFormatSupportedSOFT(impl->device, frequency, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        if (why) *why = "the loopback device cannot mix mono float at " + std::to_string(frequency) + " Hz";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) {
        if (why) *why = "the OpenAL loopback device gave no context";
        return nullptr;
    }
    impl->name = "OpenAL loopback";
    impl->Use();
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::string_view OpenAlAudioDevice::Name() const { return impl_->name; }
bool OpenAlAudioDevice::IsLoopback() const { return impl_->loopback; }

VoiceId OpenAlAudioDevice::CreateVoice() {
    impl_->Use();
    Impl::Voice v;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        v.source = 0;
        if (!impl_->warnedSources) {
            impl_->warnedSources = true;
            Log::Error("AUDIO", "OpenAL has no more sources (" + std::to_string(impl_->voices.size()) +
                                    " in use); further sounds play silently until some end");
        }
    }
    VoiceId id = impl_->next++;
    impl_->voices.emplace(id, std::move(v));
    return id;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    impl_->Use();
    if (it->second.source) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    impl_->voices.erase(it);
}

void OpenAlAudioDevice::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                             const VoiceState& state, std::string_view /*owner*/) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !clip || clip->samples() == 0) return;
    Impl::Voice& v = it->second;
    if (!v.source) return;
    impl_->Use();
    ALuint buffer = impl_->BufferFor(clip);
    alSourceStop(v.source);
    alSourceRewind(v.source);
    alSourcei(v.source, AL_BUFFER, ALint(buffer));
    v.clip = clip;
    Impl::Apply(v.source, state);
    if (offset > 0) alSourcef(v.source, AL_SEC_OFFSET, offset);
    alSourcePlay(v.source);
    impl_->Check("starting a sound");
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !it->second.source) return;
    impl_->Use();
    alSourceStop(it->second.source);
}

void OpenAlAudioDevice::Update(VoiceId voice, const VoiceState& state) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !it->second.source) return;
    impl_->Use();
    Impl::Apply(it->second.source, state);
    impl_->Check("changing a sound");
}

void OpenAlAudioDevice::SetListener(Vec3 p) {
    impl_->Use();
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

void OpenAlAudioDevice::EndFrame() {
    // Buffers of clips that nothing holds any more; a voice's clip keeps its own buffer.
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            impl_->Use();
            alDeleteBuffers(1, &it->second.buffer);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlAudioDevice::Render(std::span<float> out) {
    if (!impl_->loopback) return false;
    impl_->Use();
    alcRenderSamplesSOFT(impl_->device, out.data(), ALCsizei(out.size()));
    return true;
}

}  // namespace grove
