#include "host/sound/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>

#include "host/data/Paths.h"
#include "host/sound/AudioDecode.h"

namespace grove {
namespace {

// Clips are named by their asset path, so that records and errors read as the data names them.
std::string NameOf(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(Paths::AssetRoot(), ec);
    std::filesystem::path full = std::filesystem::weakly_canonical(file, ec);
    std::filesystem::path rel = full.lexically_relative(root);
    if (ec || rel.empty() || *rel.begin() == "..") return file.string();
    return rel.generic_string();
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Streamed(std::span<const std::uint8_t> bytes, const std::string& name) {
    std::string ignored;  // a file that cannot stream is decoded whole, which reports its faults
    auto stream = OggStream::Open(bytes, ignored);
    if (!stream) return nullptr;
    // The length comes from the last page; a stream too short to be worth it, or whose length
    // cannot be trusted, is decoded whole instead.
    const std::int64_t frames = stream->lengthHint();
    if (frames < std::int64_t(kStreamedSeconds * stream->frequency()) || frames >= (std::int64_t(1) << 28)) return nullptr;
    // The first packets must decode, so that a file damaged from its start is refused now.
    std::int16_t probe[2 * 1024];
    if (stream->Read(probe) <= 0) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(name, stream->channels(), stream->frequency(), int(frames),
                                                    std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(samples)) {
    assert((channels_ == 1 || channels_ == 2) && "an audio clip is mono or stereo");
    assert(frequency_ > 0 && "an audio clip needs a sample rate");
    frames_ = channels_ > 0 ? int(data_.size() / std::size_t(channels_)) : 0;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames, std::vector<std::uint8_t> encoded)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), encoded_(std::move(encoded)) {}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    if (!streamed()) return AudioStream::FromMemory(data_, channels_);
    std::string ignored;  // the headers decoded when the clip loaded
    return OggStream::Open(encoded_, ignored);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open '" + file.string() + "'";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(std::size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = "cannot read '" + file.string() + "'";
        return nullptr;
    }
    return Decode(bytes, NameOf(file), error);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
    std::optional<audio_decode::Pcm> pcm;
    std::string why;
    if (audio_decode::LooksLikeWav(bytes)) {
        pcm = audio_decode::DecodeWav(bytes, why);
    } else if (audio_decode::LooksLikeOgg(bytes)) {
        if (auto clip = Streamed(bytes, name)) return clip;
        pcm = audio_decode::DecodeOgg(bytes, why);
    } else {
        why = bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
    }
    if (!pcm) {
        error = name + ": " + why;
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), pcm->channels, pcm->frequency, std::move(pcm->samples));
}

}  // namespace grove
