// A clip's frames read in order from any point: out of the samples a clip holds in memory, or
// decoded from its compressed file as they are read (a long clip, such as the music, is kept
// compressed and decoded only as it plays). A stream reads from its clip's data: the clip must
// outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace grove {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Fills `out` with whole frames (interleaved by channel); returns the frames written, fewer
    // than asked only at the end of the data.
    virtual int Read(std::span<std::int16_t> out) = 0;
    // Goes to frame `frame` (0 is the start); false when the data cannot be read from there.
    virtual bool Seek(int frame) = 0;
    virtual int channels() const = 0;

    static std::unique_ptr<AudioStream> FromMemory(std::span<const std::int16_t> samples, int channels);
};

// An Ogg Vorbis file held in memory, decoded in steps; streams of more than two channels are
// mixed down to stereo, as a whole decode does.
class OggStream : public AudioStream {
public:
    // Null, with the reason, when the headers do not decode.
    static std::unique_ptr<OggStream> Open(std::span<const std::uint8_t> bytes, std::string& error);
    ~OggStream() override;

    int Read(std::span<std::int16_t> out) override;
    bool Seek(int frame) override;
    int channels() const override { return channels_; }
    int frequency() const { return frequency_; }
    // The length the last page gives, in frames: a hint (a damaged or cut file decodes to fewer);
    // 0 when it is not known.
    std::int64_t lengthHint() const { return length_hint_; }

    struct Decoder;

private:
    explicit OggStream(std::unique_ptr<Decoder> decoder);
    std::unique_ptr<Decoder> decoder_;
    int channels_ = 0;
    int frequency_ = 0;
    std::int64_t length_hint_ = 0;
};

}  // namespace grove
