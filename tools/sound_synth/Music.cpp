#include "Music.h"

#include <algorithm>
#include <array>

#include "Instruments.h"

namespace synth {
namespace {

constexpr int kBeat = kRate * 60 / 72;  // 18375 samples: a whole number, so bars meet exactly
constexpr int kBar = 4 * kBeat;
constexpr int kBars = 20;
constexpr double kBeatSeconds = double(kBeat) / kRate;

struct Chord {
    int bass;                   // MIDI note
    std::array<int, 4> tones;   // pad voicing
};

// Cmaj7, Am7, Fmaj7, G6: a slow turn around C with no pull away from home.
constexpr Chord kChords[4] = {
    {48, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {57, 60, 64, 65}},
    {43, {55, 59, 62, 64}},
};

// C major pentatonic from C5 to E6: any of these sounds well over the four chords.
constexpr int kScale[] = {72, 74, 76, 79, 81, 84, 86, 88};
constexpr int kScaleSize = int(std::size(kScale));

bool InChord(int midi, const Chord& c) {
    for (int t : c.tones)
        if ((midi - t) % 12 == 0) return true;
    return false;
}

Buffer BassNote(double hz, double seconds) {
    Buffer b(std::size_t(Samples(seconds)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double e = Pluck(t, 0.02, 0.9) * std::min(1.0, (seconds - t) / 0.15);
        b[i] = float((std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * 2 * hz * t)) * e);
    }
    return b;
}

void Pads(Buffer& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar % 4];
        for (int tone : c.tones)
            MixCircular(mix, PadNote(NoteHz(tone), 4 * kBeatSeconds - 1.0, 1.0, 1.6), bar * kBar, 0.05f);
    }
}

void Bass(Buffer& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar % 4];
        MixCircular(mix, BassNote(NoteHz(c.bass), 2.6 * kBeatSeconds), bar * kBar, 0.16f);
        MixCircular(mix, BassNote(NoteHz(c.bass + 7), 1.4 * kBeatSeconds), bar * kBar + kBeat * 5 / 2, 0.08f);
    }
}

// Eighth notes over the chord's tones an octave up, with rests; denser in the middle bars.
void Arpeggio(Buffer& mix, Buffer& send, Rng& rng) {
    for (int bar = 4; bar < 16; ++bar) {
        const Chord& c = kChords[bar % 4];
        double rest = bar < 8 ? 0.45 : 0.25;
        int index = rng.Int(0, 4);
        for (int step = 0; step < 8; ++step) {
            if (step > 0 && rng.Uniform() < rest) continue;
            index = (index + (rng.Uniform() < 0.7 ? 1 : 2)) % 4;
            int midi = c.tones[std::size_t(index)] + 12;
            float velocity = float(rng.Range(0.5, 0.9)) * (step % 2 == 0 ? 1.0f : 0.8f);
            Buffer note = Marimba(NoteHz(midi), 1.2, 0.35);
            int at = bar * kBar + step * kBeat / 2;
            MixCircular(mix, note, at, 0.07f * velocity);
            MixCircular(send, note, at, 0.05f * velocity);
        }
    }
}

struct Note {
    int eighths;  // length
    int degree;   // index into kScale
};

// A two-bar phrase: a walk on the pentatonic scale that starts each bar on a chord tone and ends
// on a long note.
std::vector<Note> Phrase(Rng& rng, int firstBar) {
    static constexpr int kRhythms[][8] = {
        {3, 1, 2, 2, 4, 4, 0, 0}, {2, 2, 2, 2, 8, 0, 0, 0}, {4, 2, 2, 3, 1, 4, 0, 0}, {2, 1, 1, 4, 2, 6, 0, 0},
    };
    const int* rhythm = kRhythms[rng.Int(0, 4)];
    std::vector<Note> out;
    int degree = rng.Int(1, 5);
    int at = 0;
    for (int i = 0; i < 8 && rhythm[i] > 0; ++i) {
        if (i > 0) {
            static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2};
            degree = std::clamp(degree + kSteps[rng.Int(0, 6)], 0, kScaleSize - 1);
        }
        if (at % 8 == 0) {
            const Chord& c = kChords[(firstBar + at / 8) % 4];
            for (int d = 0; d < kScaleSize && !InChord(kScale[degree], c); ++d)
                degree = std::clamp(degree + (degree < kScaleSize / 2 ? 1 : -1), 0, kScaleSize - 1);
        }
        out.push_back({rhythm[i], degree});
        at += rhythm[i];
    }
    return out;
}

void Melody(Buffer& mix, Buffer& send, Rng& rng) {
    for (int bar = 8; bar < 16; bar += 2) {
        int at = bar * kBar;
        for (const Note& n : Phrase(rng, bar)) {
            double seconds = n.eighths * kBeatSeconds / 2;
            Buffer note = FluteNote(NoteHz(kScale[n.degree]), std::max(0.05, seconds - 0.12), 0.06, 0.45);
            MixCircular(mix, note, at, 0.11f);
            MixCircular(send, note, at, 0.09f);
            at += n.eighths * kBeat / 2;
        }
    }
    // The last bars thin out to a few high bells that lead back to the quiet opening.
    for (int bar = 16; bar < kBars; ++bar) {
        const Chord& c = kChords[bar % 4];
        int midi = c.tones[std::size_t(rng.Int(1, 4))] + 12;
        Buffer bell = Bell(NoteHz(midi), 2.5, 0.7, 0.25);
        int at = bar * kBar + kBeat * rng.Int(0, 3);
        MixCircular(mix, bell, at, 0.07f);
        MixCircular(send, bell, at, 0.06f);
    }
}

// A soft echo a dotted eighth behind, darker on every repeat. Run over the loop twice so that the
// echoes from its end are already sounding at its beginning.
void Echo(Buffer& mix, const Buffer& send) {
    const std::size_t n = mix.size();
    const std::size_t delay = std::size_t(kBeat) * 3 / 4;
    std::vector<float> line(delay, 0.0f);
    Biquad darken = Biquad::LowPass(2500);
    std::size_t head = 0;
    for (std::size_t i = 0; i < 2 * n; ++i) {
        float echoed = line[head];
        line[head] = send[i % n] + darken(echoed) * 0.42f;
        head = (head + 1) % delay;
        if (i >= n) mix[i - n] += echoed;
    }
}

}  // namespace

Buffer MusicLoop() {
    Rng rng(2024);
    Buffer mix(std::size_t(kBar) * kBars, 0.0f);
    Buffer send(mix.size(), 0.0f);
    Pads(mix);
    Bass(mix);
    Arpeggio(mix, send, rng);
    Melody(mix, send, rng);
    Echo(mix, send);
    Normalize(mix, 0.7f);
    return mix;
}

}  // namespace synth
