// Voices shared by the effects and the music: each renders one note or hit into a fresh buffer.
#pragma once

#include "Synth.h"

namespace synth {

// A soft bell: a sine with a quieter, faster-dying partial a little above its twelfth.
Buffer Bell(double hz, double seconds, double decay, double brightness = 0.35);
// A mallet on a wooden bar: fundamental plus the bar's fourth partial, short and round.
Buffer Marimba(double hz, double seconds, double decay);
// A hollow knock: the first three modes of a free bar and a short noise strike.
Buffer Knock(double hz, double seconds, double decay, Rng& rng);
// Filtered noise shaped by a pluck envelope.
Buffer NoiseBurst(double seconds, double attack, double decay, Biquad filter, Rng& rng);
// A sine whose pitch falls from `fromHz` to `toHz` with time constant `glide`.
Buffer Drop(double fromHz, double toHz, double glide, double seconds, double decay);
// A warm sustained note: three detuned sines and a soft octave, slow in and out.
Buffer PadNote(double hz, double hold, double attack, double release);
// A breathy lead note with a gentle vibrato that comes in after the attack.
Buffer FluteNote(double hz, double hold, double attack, double release);

}  // namespace synth
