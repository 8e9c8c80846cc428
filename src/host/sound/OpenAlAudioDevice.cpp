#include "host/sound/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "host/runtime/Log.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioStream.h"

namespace grove {
namespace {
// A streamed clip plays from a queue of buffers refilled at the end of each frame: four of half a
// second keep two seconds ahead, more than the longest frame the game has.
constexpr int kStreamBuffers = 4;
constexpr double kStreamBufferSeconds = 0.5;
}  // namespace

struct OpenAlAudioDevice::Impl {
    // A streamed clip's decoding: the frames go into the voice's queue as it plays them.
    struct Stream {
        std::unique_ptr<AudioStream> frames;
        std::array<ALuint, kStreamBuffers> buffers{};
        std::vector<std::int16_t> chunk;
        bool loop = false;
        bool ended = false;  // the last frames are queued
    };
    struct Voice {
        ALuint source = 0;  // 0 when OpenAL ran out of sources: the voice is silent
        std::shared_ptr<const AudioClip> clip;  // keeps its buffer's clip alive while attached
        std::unique_ptr<Stream> stream;         // while a streamed clip plays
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

    // Decodes the next part of the stream into `buffer` and queues it; false when nothing is left.
    bool Refill(Voice& v, ALuint buffer) {
        Stream& s = *v.stream;
        if (s.ended) return false;
        const int channels = v.clip->channels();
        const std::size_t frames = std::size_t(kStreamBufferSeconds * v.clip->frequency());
        s.chunk.resize(frames * std::size_t(channels));
        std::size_t got = 0;
        bool wrapped = false;  // from the start with nothing read since: a stream that gives nothing
        while (got < frames) {
            const int n = s.frames->Read(std::span(s.chunk).subspan(got * std::size_t(channels)));
            if (n > 0) {
                got += std::size_t(n);
                wrapped = false;
                continue;
            }
            // The end of the data: a loop goes on from the start in the same buffer, so that the
            // seam sounds as the clip was made.
            if (!s.loop || wrapped || !s.frames->Seek(0)) {
                s.ended = true;
                break;
            }
            wrapped = true;
        }
        if (got == 0) return false;
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.chunk.data(),
                     ALsizei(got * std::size_t(channels) * sizeof(std::int16_t)), v.clip->frequency());
        alSourceQueueBuffers(v.source, 1, &buffer);
        Check("streaming a clip");
        return true;
    }

    void StartStream(Voice& v, float offset, bool loop) {
        if (!v.stream) {
            v.stream = std::make_unique<Stream>();
            alGenBuffers(kStreamBuffers, v.stream->buffers.data());
        }
        Stream& s = *v.stream;
        s.frames = v.clip->OpenStream();
        s.loop = loop;
        s.ended = !s.frames;
        const int frames = v.clip->samples();
        int from = int(double(offset) * v.clip->frequency());
        if (loop && frames > 0) from %= frames;
        if (s.frames && from > 0 && !s.frames->Seek(from)) s.ended = true;
        for (ALuint b : s.buffers)
            if (!Refill(v, b)) break;
    }

    void FreeStream(Voice& v) {
        if (!v.stream) return;
        alDeleteBuffers(kStreamBuffers, v.stream->buffers.data());
        v.stream.reset();
    }

    // Requeues the buffers the voice has played, and restarts a voice that ran dry.
    void Pump(Voice& v) {
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        bool queued = false;
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            queued = Refill(v, b) || queued;
        }
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && queued) alSourcePlay(v.source);
    }

    static void Apply(ALuint source, const VoiceState& s, bool streamed = false) {
        alSourcef(source, AL_GAIN, s.gain);
        // A streamed voice loops by decoding from the start again; OpenAL would loop its queue.
        alSourcei(source, AL_LOOPING, s.loop && !streamed ? AL_TRUE : AL_FALSE);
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
            for (auto& [id, v] : voices) {
                if (v.source) alDeleteSources(1, &v.source);
                FreeStream(v);
            }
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
    // No effect sends: the game has no reverb zones, and each send costs every one of OpenAL's
    // 256 prepared voices its own filters (0.8 MB in all).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    impl->context = alcCreateContext(impl->device, attributes);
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
    impl_->FreeStream(it->second);
    impl_->voices.erase(it);
}

void OpenAlAudioDevice::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                             const VoiceState& state, std::string_view /*owner*/) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !clip || clip->samples() == 0) return;
    Impl::Voice& v = it->second;
    if (!v.source) return;
    impl_->Use();
    alSourceStop(v.source);
    alSourceRewind(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
    v.clip = clip;
    if (clip->streamed()) {
        Impl::Apply(v.source, state, /*streamed=*/true);
        impl_->StartStream(v, offset, state.loop);
    } else {
        impl_->FreeStream(v);
        alSourcei(v.source, AL_BUFFER, ALint(impl_->BufferFor(clip)));
        Impl::Apply(v.source, state);
        if (offset > 0) alSourcef(v.source, AL_SEC_OFFSET, offset);
    }
    alSourcePlay(v.source);
    impl_->Check("starting a sound");
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !it->second.source) return;
    impl_->Use();
    alSourceStop(it->second.source);
    if (it->second.stream) it->second.stream->ended = true;
}

void OpenAlAudioDevice::Update(VoiceId voice, const VoiceState& state) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !it->second.source) return;
    impl_->Use();
    Impl::Voice& v = it->second;
    // Loop switched off on a stream: the pass under way plays to its end.
    if (v.stream) v.stream->loop = state.loop;
    Impl::Apply(v.source, state, v.stream != nullptr);
    impl_->Check("changing a sound");
}

void OpenAlAudioDevice::SetListener(Vec3 p) {
    impl_->Use();
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

void OpenAlAudioDevice::EndFrame() {
    for (auto& [id, v] : impl_->voices) {
        if (!v.stream || !v.source) continue;
        impl_->Use();
        impl_->Pump(v);
    }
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
