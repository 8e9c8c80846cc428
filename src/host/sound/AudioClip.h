// A sound: 16-bit samples, interleaved by channel, with its rate and length. Loaded from WAV or
// Ogg Vorbis assets (recognised by their content, not their extension), or made in code by tests
// and tools. A long Ogg Vorbis clip (the music) stays compressed in memory and is decoded only as
// it plays (`streamed`); every other clip is decoded whole when it loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/Assets.h"
#include "host/sound/AudioStream.h"

namespace grove {

class AudioClip {
public:
    // `samples` holds frames * channels values; channels is 1 or 2.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    // Reads and decodes a file; on failure returns null and says why in `error`.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);
    // Decodes a WAV or Ogg Vorbis file held in memory; `name` names it in errors and records. Ogg
    // Vorbis clips longer than `kStreamedSeconds` keep `bytes` and decode as they are read.
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error);
    static constexpr double kStreamedSeconds = 10;

    // The asset path it was loaded from ("sounds/click.wav"), or the name it was made with.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames: one sample per channel.
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return float(lengthSeconds()); }
    double lengthSeconds() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
    // The samples, for a clip decoded whole; empty for a streamed one (read it with OpenStream).
    const std::vector<std::int16_t>& data() const { return data_; }
    bool streamed() const { return !encoded_.empty(); }
    // The clip's frames from its start; null only when a streamed clip's data no longer decodes.
    // The clip must outlive the stream.
    std::unique_ptr<AudioStream> OpenStream() const;

private:
    AudioClip(std::string name, int channels, int frequency, int frames, std::vector<std::uint8_t> encoded);
    // A long Ogg Vorbis file kept compressed, or null when it is to be decoded whole.
    static std::shared_ptr<AudioClip> Streamed(std::span<const std::uint8_t> bytes, const std::string& name);

    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<std::int16_t> data_;
    std::vector<std::uint8_t> encoded_;  // a streamed clip's Ogg Vorbis file
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr const char* name = "audio clip";
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error) {
        return AudioClip::Load(file, error);
    }
};

}  // namespace grove
