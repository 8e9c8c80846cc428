/*
 * Turns numbers into sound samples and finally into WAV bytes. Envelopes are pure functions of
 * time. Filters and the random source carry state from one call to the next, so the order of calls
 * shapes the result. Finished buffers are mixed, scaled and faded in place, then WavBytes clamps
 * and quantises them.
 */
#include "Synth.h"

#include <algorithm>

namespace synth {

Rng::Rng(std::uint64_t seed) {
    // The increment must be odd for the generator to run through all 2^64 states, hence the final
    // | 1.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Rng::Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot. The & 31 matters when rot is 0: a shift by 32 would be undefined,
    // while a shift by 0 leaves the value whole.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::Uniform() { return double(Next()) / 4294967296.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
int Rng::Int(int lo, int hiExclusive) {
    // An empty range gives lo without drawing, so the random sequence does not advance.
    if (hiExclusive <= lo) return lo;
    return lo + int(Uniform() * (hiExclusive - lo));
}

double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

double Adsr(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    double r = t - attack - hold;
    // With a release of 0 the test fails first, so nothing is divided by zero.
    return r < release ? 1 - r / release : 0;
}

namespace {
struct Coefficients {
    double w, cs, alpha;
};
Coefficients Prepare(double hz, double q) {
    // Caps the frequency at 9922.5 Hz, below the 11025 Hz Nyquist limit. That keeps w under pi and
    // alpha positive for a positive q.
    double w = kTau * std::min(hz, kRate * 0.45) / kRate;
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
    auto [w, cs, alpha] = Prepare(hz, q);
    // Dividing by a0 makes the leading feedback coefficient 1, which is why operator() has no term
    // for it.
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 - cs) / 2 / a0;
    f.b1 = (1 - cs) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(double hz, double q) {
    auto [w, cs, alpha] = Prepare(hz, q);
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 + cs) / 2 / a0;
    f.b1 = -(1 + cs) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(double hz, double q) {
    auto [w, cs, alpha] = Prepare(hz, q);
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = alpha / a0;
    f.b1 = 0;
    f.b2 = -alpha / a0;
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

void Biquad::Retune(const Biquad& d) {
    b0 = d.b0;
    b1 = d.b1;
    b2 = d.b2;
    a1 = d.a1;
    a2 = d.a2;
}

float Biquad::operator()(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older sample moves first; the other way round, x2 would receive the new input.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return float(y);
}

void MixInto(Buffer& dst, const Buffer& src, int at, float gain) {
    // at must not be negative: the cast would make it a huge offset.
    if (dst.size() < std::size_t(at) + src.size()) dst.resize(std::size_t(at) + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[std::size_t(at) + i] += src[i] * gain;
}

void MixCircular(Buffer& dst, const Buffer& src, int at, float gain) {
    const std::size_t n = dst.size();
    // Brings a negative start into range: at -3 with n 10 gives -3, then 7. dst must not be empty.
    std::size_t j = std::size_t(((at % int(n)) + int(n)) % int(n));
    for (float s : src) {
        dst[j] += s * gain;
        if (++j == n) j = 0;
    }
}

void Normalize(Buffer& b, float peak) {
    float top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    // Silence stays as it is, since there is no peak to divide by.
    if (top <= 0) return;
    for (float& s : b) s *= peak / top;
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const int in = std::min<int>(Samples(inSeconds), int(b.size()));
    const int out = std::min<int>(Samples(outSeconds), int(b.size()));
    for (int i = 0; i < in; ++i) b[std::size_t(i)] *= float(i) / float(in);
    for (int i = 0; i < out; ++i) b[b.size() - 1 - std::size_t(i)] *= float(i) / float(out);
}

std::vector<std::uint8_t> WavBytes(const Buffer& b) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    const std::uint32_t dataBytes = std::uint32_t(b.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : b) {
        // Clamping before scaling keeps loud mixes from wrapping round: 1.5 becomes 32767, and
        // -1.5 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(std::uint16_t(std::int16_t(v)));
    }
    return out;
}

}  // namespace synth
