/*
 * Turns whole WAV or Ogg Vorbis files held in memory into interleaved 16-bit samples. The two
 * LooksLike checks read just the leading bytes, so a caller can pick a decoder cheaply. The WAV
 * path walks the file's chunks itself and converts sample by sample; the Ogg path hands the bytes
 * to stb_vorbis, which works inside an arena its caller owns. Failures come back as an empty
 * optional with the reason in `error`.
 */
#include "host/sound/AudioDecode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace grove::audio_decode {
namespace {

// The last size OpenVorbis tries, 16,777,216 bytes; the out-of-memory text in VorbisError quotes
// it as 16 MB, so change the two together.
constexpr int kMaxDecoderArena = 1 << 24;

// The top byte is made unsigned first, because shifting it as an int could run into the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Full scale is 32767 both ways, so -1.0 becomes -32767 and 0.5 becomes 16384 (16383.5 rounded
// away from zero). Louder values are clipped, not wrapped.
std::int16_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// One frame-aligned sample of the data chunk, as 16 bits.
std::int16_t ReadSample(const std::uint8_t* p, int format, int bits) {
    if (format == 3) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return FromFloat(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return FromFloat(d);
    }
    // Eight-bit WAV samples are unsigned around 128: 128 gives 0, 0 gives -32768 and 255 gives
    // 32512. Wider ones are signed and little-endian, so skipping the low bytes keeps the most
    // significant 16 bits.
    switch (bits) {
        case 8: return static_cast<std::int16_t>((int(p[0]) - 128) << 8);
        case 16: return static_cast<std::int16_t>(U16(p));
        case 24: return static_cast<std::int16_t>(U16(p + 1));
        default: return static_cast<std::int16_t>(U16(p + 2));  // 32: keep the top 16 bits
    }
}

}  // namespace

const char* VorbisError(int code) {
    switch (code) {
        case VORBIS_outofmem: return "the stream needs more than 16 MB to decode";
        case VORBIS_feature_not_supported: return "uses a Vorbis feature the decoder lacks (floor 0)";
        case VORBIS_too_many_channels: return "too many channels";
        case VORBIS_unexpected_eof: return "the file ends too early (truncated?)";
        case VORBIS_invalid_setup: return "invalid Vorbis setup header";
        case VORBIS_invalid_stream: return "invalid Vorbis stream";
        case VORBIS_missing_capture_pattern: return "not an Ogg stream (no capture pattern)";
        case VORBIS_invalid_stream_structure_version: return "unknown Ogg structure version";
        case VORBIS_invalid_first_page: return "invalid first Ogg page";
        case VORBIS_bad_packet_type: return "the Ogg stream does not hold Vorbis audio";
        case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
        default: return "damaged Ogg Vorbis data";
    }
}

stb_vorbis* OpenVorbis(std::span<const std::uint8_t> bytes, std::vector<char>& arena, int& code) {
    // Most files fit the first sizes; a streamed clip keeps its arena while it plays.
    stb_vorbis* v = nullptr;
    // Only running out of arena is worth another try; another error would come back the same at a
    // larger size. Each try refills the arena, and the decoder returned points into it, so the
    // caller must not resize it while decoding.
    for (int size : {1 << 17, 1 << 19, 1 << 22, kMaxDecoderArena}) {
        arena.assign(std::size_t(size), 0);
        stb_vorbis_alloc alloc{arena.data(), size};
        v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &code, &alloc);
        if (v || code != VORBIS_outofmem) break;
    }
    return v;
}

bool LooksLikeWav(std::span<const std::uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool LooksLikeOgg(std::span<const std::uint8_t> b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!LooksLikeWav(bytes)) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t frequency = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::uint32_t size = U32(chunk + 4);
        std::size_t room = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > room) {
                error = "format chunk of " + std::to_string(size) + " bytes is damaged";
                return std::nullopt;
            }
            const std::uint8_t* f = chunk + 8;
            format = U16(f);
            channels = U16(f + 2);
            frequency = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == 0xFFFE && size >= 40) format = U16(f + 24);  // extensible: the sub-format's tag
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (size > room) {
                error = "data chunk claims " + std::to_string(size) + " bytes but only " + std::to_string(room) +
                        " follow (truncated file)";
                return std::nullopt;
            }
            data = chunk + 8;
            dataSize = size;
            // The walk ends at the samples, so the format chunk must come before them; one placed
            // after is not seen.
            break;
        }
        if (size > room) break;
        // Chunks are padded to an even length: a 5-byte body moves `at` on by 8 + 5 + 1 = 14. The
        // loop's condition catches a step past the end and keeps `room` from wrapping below zero.
        at += 8 + size + (size & 1u);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt) {
        error = "sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                " bits is not supported (use 8/16/24/32-bit PCM or 32/64-bit float)";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels; only mono and stereo can be played";
        return std::nullopt;
    }
    if (frequency < 1 || frequency > kMaxFrequency) {
        error = "sample rate " + std::to_string(frequency) + " Hz is out of range";
        return std::nullopt;
    }
    // Guarantees tightly packed samples, which the fixed stride below relies on, and a divisor
    // above zero. 16-bit stereo needs 2 * 16 / 8 = 4.
    if (blockAlign != channels * bits / 8) {
        error = "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
                " channels of " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    Pcm pcmOut;
    pcmOut.channels = channels;
    pcmOut.frequency = int(frequency);
    // A trailing partial frame is dropped: 10 bytes in blocks of 4 give 2 frames.
    const std::size_t frames = dataSize / std::size_t(blockAlign);
    pcmOut.samples.resize(frames * std::size_t(channels));
    const int step = bits / 8;
    for (std::size_t i = 0; i < pcmOut.samples.size(); ++i) pcmOut.samples[i] = ReadSample(data + i * step, format, bits);
    return pcmOut;
}

std::optional<Pcm> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error) {
    // OpenVorbis passes the length to stb_vorbis as an int.
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    // Must outlive `v`, whose memory lies inside it.
    std::vector<char> arena;
    int code = 0;
    stb_vorbis* v = OpenVorbis(bytes, arena, code);
    if (!v) {
        error = VorbisError(code);
        return std::nullopt;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    Pcm pcm;
    pcm.channels = std::min(info.channels, 2);
    pcm.frequency = int(info.sample_rate);
    if (pcm.channels < 1 || pcm.frequency < 1 || pcm.frequency > kMaxFrequency) {
        stb_vorbis_close(v);
        error = "stream header gives " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.sample_rate) + " Hz";
        return std::nullopt;
    }
    // The length from the last page is a hint only: a truncated file decodes what it holds.
    if (unsigned hint = stb_vorbis_stream_length_in_samples(v); hint > 0 && hint < (1u << 28))
        pcm.samples.reserve(std::size_t(hint) * std::size_t(pcm.channels));
    short buffer[4096];
    for (;;) {
        // The size passed is in shorts but the result is in frames, so a stereo pass yields at
        // most 2048 frames. Zero ends the loop, be it the true end or data that stops decoding,
        // and what was gathered is returned as success.
        int frames = stb_vorbis_get_samples_short_interleaved(v, pcm.channels, buffer, 4096);
        if (frames <= 0) break;
        pcm.samples.insert(pcm.samples.end(), buffer, buffer + frames * pcm.channels);
    }
    stb_vorbis_close(v);
    return pcm;
}

}  // namespace grove::audio_decode
