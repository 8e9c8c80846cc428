// Building blocks of the sound synthesiser: a seeded random source, oscillators, envelopes,
// filters and mono buffers at one sample rate. Everything is deterministic: the same program gives
// the same samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586476925;

using Buffer = std::vector<float>;

inline int Samples(double seconds) { return int(std::lround(seconds * kRate)); }
// Equal temperament from MIDI note numbers (69 = A4 = 440 Hz).
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// PCG32: the same numbers on every machine, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint32_t Next();
    double Uniform();                       // [0, 1)
    double Range(double lo, double hi);     // [lo, hi)
    int Int(int lo, int hiExclusive);       // lo..hiExclusive-1
    double Noise() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

// Attack then exponential decay: rises over `attack` seconds, falls by e every `decay` seconds.
double Pluck(double t, double attack, double decay);
// Linear attack, hold, linear release; 0 outside [0, attack + hold + release].
double Adsr(double t, double attack, double hold, double release);

// RBJ biquad; one instance filters one signal.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);
    float operator()(float x);
    // Takes another design's coefficients and keeps this filter's memory: a sweep without clicks.
    void Retune(const Biquad& design);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A tone whose pitch may glide: keeps its own phase.
class Osc {
public:
    double Sine(double hz) {
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return std::sin(kTau * phase_);
    }

private:
    double phase_ = 0;
};

// Adds `src` × gain into `dst` from `at` samples on; grows `dst` when it is too short.
void MixInto(Buffer& dst, const Buffer& src, int at, float gain = 1.0f);
// The same, wrapping around the end: for loops whose tails run into their beginning.
void MixCircular(Buffer& dst, const Buffer& src, int at, float gain = 1.0f);
// Scales so that the loudest sample is `peak`.
void Normalize(Buffer& b, float peak);
// Short fades against clicks at a one-shot's ends.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);

// 16-bit PCM mono WAV bytes.
std::vector<std::uint8_t> WavBytes(const Buffer& b);

}  // namespace synth
