// Loading clips: WAV encodings decode to the right samples and length, Ogg Vorbis decodes, bad
// files give a clear error (and no clip) instead of a crash, and the game's own sounds load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/data/Assets.h"
#include "host/data/Paths.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioDecode.h"

namespace grove {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are stored low byte first, so 0xFFFE is written as FE, FF. Put32 does the same for
// four bytes.
void Put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// Reads exactly four characters, so a shorter name has to be padded, as in "fmt " with its space.
void Tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}

// A WAV file around `data`; `extensible` writes the 40-byte format chunk with a sub-format tag.
Bytes Wav(int format, int channels, int bits, std::uint32_t rate, const Bytes& data, bool extensible = false,
          std::uint32_t claimedData = 0) {
    Bytes b;
    Tag(b, "RIFF");
    // The overall RIFF size is left at 0, so the files decode only if the decoder does not rely on
    // it.
    Put32(b, 0);
    Tag(b, "WAVE");
    Tag(b, "LIST");  // a chunk the decoder must step over
    // The chunk claims 3 bytes, but RIFF chunks start on even offsets, so a fourth byte follows. A
    // decoder that steps 3 bytes would land on the padding and miss "fmt ".
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    Tag(b, "fmt ");
    Put32(b, extensible ? 40 : 16);
    // 0xFFFE marks the extensible form; the real format then stands in the sub-format further
    // down.
    Put16(b, extensible ? 0xFFFE : unsigned(format));
    Put16(b, unsigned(channels));
    Put32(b, rate);
    Put32(b, rate * std::uint32_t(channels * bits / 8));
    Put16(b, unsigned(channels * bits / 8));
    Put16(b, unsigned(bits));
    if (extensible) {
        // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16
        // of sub-format make 22. With the 16 plain bytes and this 2-byte field the chunk comes to
        // the 40 declared above.
        Put16(b, 22);
        Put16(b, unsigned(bits));
        Put32(b, 0);
        Put16(b, unsigned(format));  // the sub-format GUID starts with the plain tag
        b.insert(b.end(), 14, 0);
    }
    Tag(b, "data");
    // `claimedData` lets a test declare a size that differs from the bytes really written; 0 means
    // the true size.
    Put32(b, claimedData ? claimedData : std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Copies the floats as they lie in memory, which matches the WAV layout on a little-endian
// machine.
Bytes Floats(std::initializer_list<float> v) {
    Bytes b(v.size() * 4);
    std::memcpy(b.data(), std::data(v), b.size());
    return b;
}

// A file that cannot be opened gives an empty result and no error, so a caller has to check the
// size if it depends on the content.
Bytes ReadAsset(const std::string& rel) {
    std::ifstream in(Paths::AssetRoot() / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Encoding {
    const char* name;
    Bytes file;
    int channels;
    std::vector<std::int16_t> expected;
};

TEST(AudioClip, WavEncodingsDecodeToTheSameSamplesAndLength) {
    // 8-bit samples are unsigned around 128: 255 gives (255 - 128) * 256 = 32512 and 0 gives
    // -32768. Wider integers keep their top 16 bits, so the 24-bit 0x400055 becomes 0x4000 =
    // 16384. Floats are scaled by 32767 and rounded, so 0.5 gives 16384 and -1 gives -32767, while
    // 2.0 is clamped to 32767.
    const Encoding cases[] = {
        {"8-bit", Wav(1, 1, 8, 8000, {128, 255, 0, 192}), 1, {0, 32512, -32768, 16384}},
        {"16-bit stereo", Wav(1, 2, 16, 8000, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}), 2, {16384, -16384, 32767, -32768}},
        {"24-bit", Wav(1, 1, 24, 8000, {0x55, 0x00, 0x40, 0x55, 0x00, 0xC0}), 1, {16384, -16384}},
        {"32-bit", Wav(1, 1, 32, 8000, {0, 0, 0x00, 0x40, 0, 0, 0x00, 0xC0}), 1, {16384, -16384}},
        {"float", Wav(3, 1, 32, 8000, Floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
        {"extensible float", Wav(3, 1, 32, 8000, Floats({0.5f}), true), 1, {16384}},
    };
    for (const Encoding& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = AudioClip::Decode(c.file, "test.wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->data(), c.expected);
        // samples() counts frames, not single values: the stereo case has 4 values in 2 channels,
        // so 2 frames, and lasts 2 / 8000 = 0.00025 seconds.
        EXPECT_EQ(clip->samples(), int(c.expected.size()) / c.channels);
        EXPECT_FLOAT_EQ(clip->length(), float(c.expected.size()) / float(c.channels) / 8000.0f);
    }
}

TEST(AudioClip, BadFilesGiveAClearErrorAndNoClip) {
    Bytes music = ReadAsset("sounds/music_loop.ogg");
    // Stops here if the asset was not read, since the copies below index into it.
    ASSERT_GT(music.size(), 4000u);
    Bytes truncatedHeader(music.begin(), music.begin() + 100);
    Bytes damagedHeader = music;
    // XOR with a nonzero value is sure to change each byte in the range. The "OggS" mark in the
    // first four bytes stays whole, so the file is still recognised as Ogg and fails further in.
    for (std::size_t i = 30; i < 60; ++i) damagedHeader[i] ^= 0x5A;
    Bytes pcm16(8, 0);
    Bytes noData = Wav(1, 1, 16, 8000, pcm16);
    // Cuts off the 8 bytes of samples and the 8-byte chunk header before them, so the file ends
    // right after its format chunk.
    noData.resize(noData.size() - 16);
    struct Case {
        const char* name;
        Bytes file;
        const char* says;
    } cases[] = {
        {"empty", {}, "empty"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "neither a WAV nor an Ogg"},
        {"no data chunk", noData, "no data chunk"},
        {"data past the end", Wav(1, 1, 16, 8000, pcm16, false, 1u << 20), "truncated"},
        {"six channels", Wav(1, 6, 16, 8000, Bytes(24, 0)), "6 channels"},
        {"12-bit", Wav(1, 1, 12, 8000, pcm16), "not supported"},
        {"a-law", Wav(6, 1, 8, 8000, pcm16), "not supported"},
        {"no sample rate", Wav(1, 1, 16, 0, pcm16), "sample rate"},
        {"ogg cut in its header", truncatedHeader, ""},
        {"ogg with a damaged header", damagedHeader, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = AudioClip::Decode(c.file, "sounds/bad.wav", error);
        EXPECT_FALSE(clip);
        // rfind from position 0 can match only at the start, so this checks that the message
        // begins with the name passed to Decode.
        EXPECT_EQ(error.rfind("sounds/bad.wav: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::Load(Paths::AssetRoot() / "sounds/missing.wav", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(AudioClip, CorruptedFilesGiveAClipOrAnErrorNeverACrash) {
    Bytes wav = Wav(1, 2, 16, 22050, Bytes(400, 0x11));
    Bytes ogg = ReadAsset("sounds/music_loop.ogg");
    ogg.resize(6000);  // the headers and the first pages: enough to decode, quick to repeat
    std::uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same damaged files on every run. The
    // sequence runs on through both originals, so repeating one failed round needs the rounds
    // before it as well.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (const Bytes* original : {&wav, &ogg}) {
        for (int round = 0; round < 150; ++round) {
            Bytes b = *original;
            // Between 1 and 8 bytes are overwritten: round 0 changes one, round 7 up to eight, as
            // positions may repeat. The value comes from the generator's top bits, which vary
            // better than its low ones.
            for (int flips = 0; flips < 1 + round % 8; ++flips) b[next() % b.size()] = std::uint8_t(next() >> 24);
            // Every fifth round also cuts the file to a random shorter length, which may be 0.
            if (round % 5 == 0) b.resize(next() % b.size());
            std::string error;
            auto clip = AudioClip::Decode(b, "sounds/fuzz", error);
            EXPECT_TRUE(clip || !error.empty()) << "round " << round;
            if (clip && !clip->streamed()) {
                EXPECT_EQ(clip->data().size(), std::size_t(clip->samples() * clip->channels()));
            } else if (clip) {
                // A stream that turns out damaged further on ends early; it never reads past its length.
                auto stream = clip->OpenStream();
                ASSERT_TRUE(stream);
                // Room for 4096 frames whatever the channel count, because Read counts in frames.
                std::vector<std::int16_t> chunk(4096 * std::size_t(clip->channels()));
                std::int64_t frames = 0;
                for (int n; (n = stream->Read(chunk)) > 0;) frames += n;
                // The bound leaves room for one chunk beyond the claimed length.
                EXPECT_LE(frames, clip->samples() + 4096);
            }
        }
    }
}

TEST(AudioClip, GameSoundsLoadAsAssetsWithTheirLengths) {
    // Starting from an empty cache makes the load below go to the file; clearing again at the end
    // keeps this test's clips from later ones.
    AssetCache::Clear();
    AssetRef<AudioClip> click;
    click.path = "sounds/click.wav";
    std::string error;
    ASSERT_TRUE(click.Load(error)) << error;
    EXPECT_EQ(click->name(), "sounds/click.wav");
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->frequency(), 22050);
    // 0.06 seconds at 22050 Hz is 1323 frames, and the tolerance allows about two frames either
    // way.
    EXPECT_NEAR(click->length(), 0.06f, 1e-4f);

    AssetRef<AudioClip> outside;
    // The path climbs out of the asset folder, and the error must say so, not that the file is
    // missing or is no sound.
    outside.path = "../CMakeLists.txt";
    EXPECT_FALSE(outside.Load(error));
    EXPECT_NE(error.find("leaves the asset root"), std::string::npos) << error;
    AssetCache::Clear();
}

// Every frame of a clip, read through its stream.
std::vector<std::int16_t> ReadAll(AudioStream& stream) {
    std::vector<std::int16_t> all, chunk(3000 * std::size_t(stream.channels()));
    // Read returns frames, so n * channels values are taken from the chunk. The last read may fill
    // just part of it, and the rest still holds older samples that must not be copied.
    for (int n; (n = stream.Read(chunk)) > 0;) all.insert(all.end(), chunk.begin(), chunk.begin() + n * stream.channels());
    return all;
}

TEST(AudioClip, LongOggClipsStreamTheSameFramesAsAWholeDecode) {
    const Bytes file = ReadAsset("sounds/music_loop.ogg");
    std::string error;
    auto music = AudioClip::Decode(file, "sounds/music_loop.ogg", error);
    ASSERT_TRUE(music) << error;
    EXPECT_TRUE(music->streamed());
    EXPECT_TRUE(music->data().empty()) << "a streamed clip keeps no decoded copy";
    auto stream = music->OpenStream();
    ASSERT_TRUE(stream);
    const std::vector<std::int16_t> streamed = ReadAll(*stream);
    // The stream has to deliver exactly the length the clip reported before anything was decoded
    // through it.
    EXPECT_EQ(std::int64_t(streamed.size()), std::int64_t(music->samples()) * music->channels()) << "the length it claims";
    // The same frames as the decoder of short clips gives for the whole file.
    auto whole = audio_decode::DecodeOgg(file, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_TRUE(whole->samples == streamed);
    // From a point in the middle, as a play with an offset starts.
    const int from = music->samples() / 3 + 17;
    // Seek takes a frame number. The odd offset makes it unlikely that the position falls on a
    // boundary where seeking would be easy.
    ASSERT_TRUE(stream->Seek(from));
    const std::vector<std::int16_t> tail = ReadAll(*stream);
    // Subtracting frames from a count of values works because this music has one channel.
    ASSERT_EQ(tail.size(), streamed.size() - std::size_t(from));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), streamed.begin() + from));
    // The stream has been read to its end by now; going back to 0 must give the whole clip again,
    // as a looping play needs.
    ASSERT_TRUE(stream->Seek(0));
    EXPECT_TRUE(ReadAll(*stream) == streamed);
}

TEST(AudioClip, MusicLoopIsLongAndLoopsWithoutAStep) {
    std::string error;
    auto music = AudioClip::Load(Paths::AssetRoot() / "sounds/music_loop.ogg", error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(music->channels(), 1);
    EXPECT_GE(music->length(), 60.0f);
    auto stream = music->OpenStream();
    ASSERT_TRUE(stream);
    const std::vector<std::int16_t> x = ReadAll(*stream);
    // A click at the seam would be a jump far larger than the music's own sample-to-sample steps.
    std::vector<int> steps;
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    // Puts the 99th percentile step in its place without sorting everything: with 1,000,000 steps
    // that is index 990,000. Using this and not the largest step keeps a few sharp sounds from
    // loosening the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    int p99 = steps[steps.size() * 99 / 100];
    // In a loop the last sample is followed by the first, so the two count as neighbours and their
    // step is held to the same limit.
    EXPECT_LE(std::abs(x.front() - x.back()), p99) << "the loop's end does not meet its beginning";
    // Nor may it fade to silence at the seam: both ends sound.
    auto rms = [&](std::size_t from, std::size_t n) {
        // The sum is a double because squares reach about 1.07 billion at full scale, and three of
        // those would overflow an int.
        double s = 0;
        for (std::size_t i = from; i < from + n; ++i) s += double(x[i]) * x[i];
        return std::sqrt(s / double(n));
    };
    EXPECT_GT(rms(0, 2205), 300.0);
    // The window starts 2205 samples before the end, which the length check above makes sure
    // exist.
    EXPECT_GT(rms(x.size() - 2205, 2205), 300.0);
}

}  // namespace
}  // namespace grove
