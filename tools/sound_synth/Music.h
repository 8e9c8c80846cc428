// The background music: a calm loop composed by a seeded procedure, whose end flows into its
// beginning with no seam (every note's tail and the echo wrap around).
#pragma once

#include "Synth.h"

namespace synth {

// 20 bars at 72 beats a minute: 66.7 seconds.
Buffer MusicLoop();

}  // namespace synth
