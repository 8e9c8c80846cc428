// Decoders behind AudioClip: whole files in memory to 16-bit interleaved samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace grove::audio_decode {

constexpr int kMaxFrequency = 384000;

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

// A Vorbis decoder over `bytes` that works inside `arena` (sized here, at most 16 MB): nothing
// it allocates can outlive the arena, even when a damaged stream makes it give up half-way.
// Null, with stb_vorbis's error code, when the headers do not decode.
stb_vorbis* OpenVorbis(std::span<const std::uint8_t> bytes, std::vector<char>& arena, int& code);
// What an stb_vorbis error code means, for a log line.
const char* VorbisError(int code);

}  // namespace grove::audio_decode
