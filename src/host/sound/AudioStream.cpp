/*
 * Reads interleaved 16-bit frames from two kinds of source behind one interface. MemoryStream
 * copies from samples already decoded, while OggStream pulls them from an stb_vorbis decoder as
 * they are asked for. Open builds the decoder, checks its header and fixes the channel count that
 * Read uses to convert between frames and shorts. Neither stream copies the samples or bytes it is
 * given into a buffer of its own up front.
 */
#include "host/sound/AudioStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "host/sound/AudioDecode.h"

namespace grove {
namespace {

class MemoryStream : public AudioStream {
public:
    MemoryStream(std::span<const std::int16_t> samples, int channels) : samples_(samples), channels_(channels) {}

    int Read(std::span<std::int16_t> out) override {
        // Both sides are rounded down to whole frames: room for 5 shorts in stereo takes 2 frames
        // and leaves the last short untouched.
        const std::size_t frames = std::min(out.size() / std::size_t(channels_), (samples_.size() - at_) / std::size_t(channels_));
        std::copy_n(samples_.data() + at_, frames * std::size_t(channels_), out.data());
        at_ += frames * std::size_t(channels_);
        return int(frames);
    }
    bool Seek(int frame) override {
        const std::size_t at = std::size_t(std::max(frame, 0)) * std::size_t(channels_);
        // The position just past the last frame is accepted; the next Read then returns 0.
        // Negative frames have been clamped to the start.
        if (at > samples_.size()) return false;
        at_ = at;
        return true;
    }
    int channels() const override { return channels_; }

private:
    std::span<const std::int16_t> samples_;
    int channels_;
    std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<AudioStream> AudioStream::FromMemory(std::span<const std::int16_t> samples, int channels) {
    return std::make_unique<MemoryStream>(samples, channels);
}

struct OggStream::Decoder {
    std::vector<char> arena;  // everything the decoder allocates lives here
    stb_vorbis* vorbis = nullptr;
    // The destructor body runs before the members go, so the decoder is closed while the arena it
    // lives in still exists.
    ~Decoder() {
        if (vorbis) stb_vorbis_close(vorbis);
    }
};

OggStream::OggStream(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::Open(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb_vorbis takes the length of its data as an int.
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "file too large";
        return nullptr;
    }
    auto d = std::make_unique<Decoder>();
    int code = 0;
    d->vorbis = audio_decode::OpenVorbis(bytes, d->arena, code);
    if (!d->vorbis) {
        error = audio_decode::VorbisError(code);
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(d->vorbis);
    // The stream owns the decoder from here on, so the early return below also closes it.
    std::unique_ptr<OggStream> s(new OggStream(std::move(d)));
    s->channels_ = std::min(info.channels, 2);
    s->frequency_ = int(info.sample_rate);
    if (s->channels_ < 1 || s->frequency_ < 1 || s->frequency_ > audio_decode::kMaxFrequency) {
        error = "stream header gives " + std::to_string(info.channels) + " channels at " + std::to_string(info.sample_rate) + " Hz";
        return nullptr;
    }
    s->length_hint_ = stb_vorbis_stream_length_in_samples(s->decoder_->vorbis);
    return s;
}

int OggStream::Read(std::span<std::int16_t> out) {
    int done = 0;
    const int want = int(out.size() / std::size_t(channels_));
    while (done < want) {
        // The decoder is told the room in shorts but answers in frames. For 4096 shorts of stereo,
        // want is 2048; after 576 frames the next call writes at short 1152 with room for 2944.
        const int n = stb_vorbis_get_samples_short_interleaved(decoder_->vorbis, channels_, out.data() + done * channels_,
                                                               (want - done) * channels_);
        if (n <= 0) break;
        done += n;
    }
    return done;
}

bool OggStream::Seek(int frame) {
    // Zero and negative frames rewind to the start; only positive ones need a search through the
    // file.
    if (frame <= 0) return stb_vorbis_seek_start(decoder_->vorbis) != 0;
    return stb_vorbis_seek(decoder_->vorbis, unsigned(frame)) != 0;
}

}  // namespace grove
