/*
 * Renders the one-shot sounds by layering voices from Instruments, and some noise shaped in place,
 * into one buffer. MixInto adds each layer at a sample offset with its own gain, and Finish then
 * fades the edges and sets the peak. Random detail comes from a local Rng with a fixed seed, or
 * one derived from the variant, so a sound renders the same each time. The draws are taken in
 * sequence, so adding, removing or reordering one changes the random values of everything after it
 * in that sound.
 */
#include "Effects.h"

#include "Instruments.h"

namespace synth {
namespace {

// Every effect ends in a short fade and peaks a little under full scale.
Buffer Finish(Buffer b, float peak, double fadeOut = 0.01) {
    // The fade comes before the normalising, so the peak is set on the sound as it will be heard,
    // not on a spike the fade removes.
    FadeEdges(b, 0.001, fadeOut);
    Normalize(b, peak);
    return b;
}

}  // namespace

Buffer Click() {
    Rng rng(11);
    Buffer b = Bell(1760, 0.06, 0.008, 0.2);
    MixInto(b, NoiseBurst(0.02, 0.0005, 0.003, Biquad::HighPass(3000), rng), 0, 0.5f);
    MixInto(b, Drop(900, 600, 0.01, 0.05, 0.01), 0, 0.4f);
    return Finish(std::move(b), 0.6f, 0.005);
}

Buffer BlockStone() {
    Rng rng(21);
    Buffer b = Drop(150, 60, 0.05, 0.5, 0.1);
    // Grit: a handful of short, dark grains tumbling after the break.
    for (int g = 0; g < 9; ++g) {
        // The first grain is forced to time 0 so that the grit starts with the break. Its random
        // number is still drawn, which keeps the later draws in step.
        double at = rng.Range(0.0, 0.22) * (g == 0 ? 0.0 : 1.0);
        Biquad f = Biquad::BandPass(rng.Range(700, 1800), 1.5);
        Buffer grain = NoiseBurst(0.06, 0.001, rng.Range(0.008, 0.02), f, rng);
        // Later grains are quieter: the factor falls from 1 at time 0 to 0.45 at 0.22 s, so it
        // stays positive over the whole range of `at`.
        MixInto(b, grain, Samples(at), float(rng.Range(1.2, 2.4) * (1.0 - at * 2.5)));
    }
    b.resize(std::size_t(Samples(0.5)));
    return Finish(std::move(b), 0.8f, 0.05);
}

Buffer BlockSand() {
    Rng rng(31);
    Buffer b(std::size_t(Samples(0.65)));
    Biquad band = Biquad::BandPass(2200, 0.6);
    Biquad soft = Biquad::LowPass(5000);
    // A hiss broken into many tiny grains, like sand pouring off.
    double grain = 0, target = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // A new random level is picked every 90 samples. The glide below closes 5% of the gap per
        // sample, so about 1% of it is left when the next target arrives.
        if (i % 90 == 0) target = rng.Range(0.3, 1.0);
        grain += (target - grain) * 0.05;  // glide between grains: texture without a buzz
        double env = Pluck(t, 0.03, 0.18);
        b[i] = soft(band(float(rng.Noise()))) * float(env * grain);
    }
    MixInto(b, Drop(120, 80, 0.05, 0.3, 0.06), 0, 0.15f);
    return Finish(std::move(b), 0.6f, 0.08);
}

Buffer BlockWood() {
    Rng rng(41);
    Buffer b = Knock(330, 0.45, 0.09, rng);
    // Two quieter knocks follow at 70 and 150 ms; the last ends at 0.40 s, inside the 0.45 s kept
    // below.
    MixInto(b, Knock(410, 0.3, 0.05, rng), Samples(0.07), 0.45f);
    MixInto(b, Knock(290, 0.25, 0.04, rng), Samples(0.15), 0.25f);
    b.resize(std::size_t(Samples(0.45)));
    return Finish(std::move(b), 0.75f, 0.05);
}

Buffer SeedLanding() {
    Rng rng(51);
    Buffer b = Drop(560, 190, 0.035, 0.35, 0.09);
    MixInto(b, Drop(140, 90, 0.03, 0.2, 0.05), 0, 0.6f);
    MixInto(b, NoiseBurst(0.2, 0.01, 0.05, Biquad::LowPass(2500), rng), Samples(0.01), 0.25f);
    return Finish(std::move(b), 0.7f, 0.05);
}

Buffer TreeGrow() {
    Rng rng(61);
    Buffer b(std::size_t(Samples(1.8)));
    // A warm swell under a rising pentatonic run of bells.
    for (double midi : {60.0, 67.0, 76.0}) MixInto(b, PadNote(NoteHz(midi), 0.4, 0.5, 0.8), 0, 0.18f);
    const double run[] = {72, 74, 76, 79, 81, 84};
    // The bells start 0.11 s apart, from 0.10 to 0.65 s, and the last ends at 1.55 s, within the
    // 1.8 s buffer.
    for (int i = 0; i < 6; ++i) MixInto(b, Bell(NoteHz(run[i]), 0.9, 0.35), Samples(0.1 + 0.11 * i), 0.3f);
    Buffer air(std::size_t(Samples(1.0)));
    Biquad rising = Biquad::BandPass(800, 2.0);
    for (std::size_t i = 0; i < air.size(); ++i) {
        double t = double(i) / kRate;
        // The band's centre climbs from 800 Hz towards 3200 Hz over the second, passing 2000 Hz
        // halfway. Retuning once per 32 samples avoids computing new coefficients for each one.
        if (i % 32 == 0) rising.Retune(Biquad::BandPass(800 + 2400 * t, 2.0));
        air[i] = rising(float(rng.Noise())) * float(Adsr(t, 0.6, 0.0, 0.4));
    }
    MixInto(b, air, 0, 0.12f);
    b.resize(std::size_t(Samples(1.8)));
    return Finish(std::move(b), 0.7f, 0.2);
}

Buffer LeafCollect() {
    Buffer b = Bell(NoteHz(88), 0.7, 0.18, 0.3);               // E6
    // Starting at 0.07 s and lasting 0.63 s, the second bell ends exactly with the 0.7 s sound.
    MixInto(b, Bell(NoteHz(95), 0.63, 0.22, 0.3), Samples(0.07), 0.8f);  // B6
    b.resize(std::size_t(Samples(0.7)));
    return Finish(std::move(b), 0.6f, 0.1);
}

Buffer WindowOpen() {
    Rng rng(81);
    Buffer b(std::size_t(Samples(1.3)));
    // A soft rising whoosh, then a bright open chord.
    Biquad sweep = Biquad::BandPass(400, 1.0);
    // The envelope's 0.35 s rise and 0.15 s fall fill this half second exactly, so the whoosh is
    // silent when the loop stops.
    for (std::size_t i = 0; i < std::size_t(Samples(0.5)); ++i) {
        double t = double(i) / kRate;
        if (i % 32 == 0) sweep.Retune(Biquad::BandPass(400 + 3200 * t / 0.5, 1.0));
        b[i] += sweep(float(rng.Noise())) * float(Adsr(t, 0.35, 0.0, 0.15)) * 0.3f;
    }
    const double chord[] = {60, 67, 72, 76};
    // The chord enters at 0.32 s, under the whoosh's tail, with its notes 0.03 s apart. The last
    // would run to 1.31 s; the cut to 1.3 s falls where the closing fade has already silenced it.
    for (int i = 0; i < 4; ++i) MixInto(b, Marimba(NoteHz(chord[i]), 0.9, 0.35), Samples(0.32 + 0.03 * i), 0.35f);
    b.resize(std::size_t(Samples(1.3)));
    return Finish(std::move(b), 0.7f, 0.2);
}

Buffer WindowLeaf(int index) {
    const double notes[] = {76, 79, 84};  // E5, G5, C6: rising to the tonic
    // Out-of-range indexes are clamped, so -1 plays the first note and 5 the last.
    double midi = notes[index < 0 ? 0 : index > 2 ? 2 : index];
    Buffer b = Marimba(NoteHz(midi), 0.8, 0.22);
    MixInto(b, Bell(NoteHz(midi + 12), 0.6, 0.15, 0.2), 0, 0.25f);
    b.resize(std::size_t(Samples(0.8)));
    return Finish(std::move(b), 0.65f, 0.1);
}

Buffer ImpactSeed(int variant) {
    Rng rng(100 + std::uint64_t(variant));
    // The random detune is small beside the 180 Hz step, so variants stay distinct: 0 lies within
    // 820 to 880 Hz, 1 within 1000 to 1060 Hz.
    double hz = 850 + 180 * variant + rng.Range(-30, 30);
    Buffer b = Bell(hz, 0.15, 0.018, 0.5);
    MixInto(b, Drop(260, 180, 0.01, 0.1, 0.025), 0, 0.6f);
    MixInto(b, NoiseBurst(0.03, 0.0005, 0.004, Biquad::HighPass(2500), rng), 0, 0.3f);
    return Finish(std::move(b), 0.5f, 0.02);
}

Buffer ImpactSand(int variant) {
    Rng rng(200 + std::uint64_t(variant));
    // Higher variants ring longer and brighter: variant 2 decays over 0.055 s with a 1000 Hz
    // cutoff, against 0.035 s and 700 Hz for variant 0.
    Buffer b = NoiseBurst(0.25, 0.002, 0.035 + 0.01 * variant, Biquad::LowPass(700 + 150 * variant), rng);
    for (int g = 0; g < 4; ++g) {
        Buffer grit = NoiseBurst(0.03, 0.0005, 0.005, Biquad::BandPass(rng.Range(1500, 3000), 2), rng);
        MixInto(b, grit, Samples(rng.Range(0.0, 0.06)), 0.35f);
    }
    MixInto(b, Drop(110, 70, 0.02, 0.15, 0.04), 0, 0.5f);
    b.resize(std::size_t(Samples(0.25)));
    return Finish(std::move(b), 0.5f, 0.03);
}

Buffer ImpactWood(int variant) {
    Rng rng(300 + std::uint64_t(variant));
    // The pitch is drawn before Knock takes its noise from the same generator, so swapping the two
    // would change both.
    double hz = 400 + 70 * variant + rng.Range(-15, 15);
    Buffer b = Knock(hz, 0.25, 0.035, rng);
    return Finish(std::move(b), 0.55f, 0.03);
}

}  // namespace synth
