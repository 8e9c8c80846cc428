// Decoders behind AudioClip: whole files in memory to 16-bit interleaved samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace grove::audio_decode {

struct Pcm {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

bool LooksLikeWav(std::span<const std::uint8_t> bytes);
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

// PCM of 8, 16, 24 or 32 bits, or 32/64-bit float, mono or stereo (plain or extensible format).
std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
// Ogg Vorbis; streams of more than two channels are mixed down to stereo.
std::optional<Pcm> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace grove::audio_decode
