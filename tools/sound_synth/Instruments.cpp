/*
 * Renders single notes and hits sample by sample: each function sizes a buffer from its duration,
 * then sums sines or filtered noise under an envelope at time i / kRate. Struck voices use Pluck
 * and take their length as a parameter, while PadNote and FluteNote use Adsr and last attack +
 * hold + release. Levels are not normalised here; callers set them when mixing. Knock and
 * NoiseBurst draw one random number per sample from the caller's Rng, so changing their length
 * shifts what that generator yields next.
 */
#include "Instruments.h"

#include <algorithm>

namespace synth {

Buffer Bell(double hz, double seconds, double decay, double brightness) {
    Buffer b(std::size_t(Samples(seconds)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double body = std::sin(kTau * hz * t) * Pluck(t, 0.002, decay);
        // The upper partials die faster than the body, at 0.3 and 0.1 of its decay, so the strike
        // is bright and the tail nearly pure. A brightness of 0 leaves only the sine.
        double partial = std::sin(kTau * hz * 2.76 * t) * Pluck(t, 0.001, decay * 0.3) * brightness;
        double shimmer = std::sin(kTau * hz * 5.4 * t) * Pluck(t, 0.001, decay * 0.1) * brightness * 0.4;
        b[i] = float(body + partial + shimmer);
    }
    return b;
}

Buffer Marimba(double hz, double seconds, double decay) {
    Buffer b(std::size_t(Samples(seconds)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double body = std::sin(kTau * hz * t) * Pluck(t, 0.003, decay);
        double partial = std::sin(kTau * hz * 3.93 * t) * Pluck(t, 0.001, decay * 0.18) * 0.25;
        b[i] = float(body + partial);
    }
    return b;
}

Buffer Knock(double hz, double seconds, double decay, Rng& rng) {
    Buffer b(std::size_t(Samples(seconds)));
    // The strike's noise is centred at four times the pitch, so a 330 Hz knock gets a band around
    // 1320 Hz.
    Biquad strikeFilter = Biquad::BandPass(hz * 4, 1.2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double modes = std::sin(kTau * hz * t) * Pluck(t, 0.001, decay) +
                       0.5 * std::sin(kTau * hz * 2.76 * t) * Pluck(t, 0.0005, decay * 0.5) +
                       0.25 * std::sin(kTau * hz * 5.40 * t) * Pluck(t, 0.0005, decay * 0.25);
        double strike = strikeFilter(float(rng.Noise())) * Pluck(t, 0.0005, 0.004);
        b[i] = float(modes + 1.5 * strike);
    }
    return b;
}

// The filter is taken by value, so its running state changes only in this copy.
Buffer NoiseBurst(double seconds, double attack, double decay, Biquad filter, Rng& rng) {
    Buffer b(std::size_t(Samples(seconds)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = filter(float(rng.Noise())) * float(Pluck(t, attack, decay));
    }
    return b;
}

Buffer Drop(double fromHz, double toHz, double glide, double seconds, double decay) {
    Buffer b(std::size_t(Samples(seconds)));
    Osc osc;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // After one `glide` the remaining gap is about 37%: from 150 to 60 Hz with a glide of
        // 0.05, the pitch at 0.05 s is near 93 Hz. `glide` must not be zero.
        double hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
        // The oscillator carries the phase from sample to sample; a plain sin(kTau * hz * t) would
        // give the wrong pitch while hz is changing.
        b[i] = float(osc.Sine(hz) * Pluck(t, 0.003, decay));
    }
    return b;
}

Buffer PadNote(double hz, double hold, double attack, double release) {
    Buffer b(std::size_t(Samples(attack + hold + release)));
    Biquad soften = Biquad::LowPass(hz * 3.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Smoothstep edges: no corner in the envelope, so no thump at the note's ends.
        double e = Adsr(t, attack, hold, release);
        e = e * e * (3 - 2 * e);
        double v = std::sin(kTau * hz * t) + 0.6 * std::sin(kTau * hz * 1.0025 * t + 1.0) +
                   0.6 * std::sin(kTau * hz * 0.9975 * t + 2.0) + 0.18 * std::sin(kTau * hz * 2.0 * t);
        // The four amplitudes add up to 2.38, so dividing by 2.4 keeps the sum within full scale
        // before the filter.
        b[i] = soften(float(v * e / 2.4));
    }
    return b;
}

Buffer FluteNote(double hz, double hold, double attack, double release) {
    Buffer b(std::size_t(Samples(attack + hold + release)));
    Osc osc;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double e = Adsr(t, attack, hold, release);
        e = e * e * (3 - 2 * e);
        // The vibrato is absent for the first 0.25 s, at half depth at 0.45 s and full from 0.65
        // s, where it bends the pitch by 0.4% five times a second.
        double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.0 * t) * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4));
        double s = osc.Sine(hz * vibrato);
        // A little third harmonic for a hollow, woody colour.
        double v = s + 0.12 * s * s * s;
        b[i] = float(v * e);
    }
    return b;
}

}  // namespace synth
