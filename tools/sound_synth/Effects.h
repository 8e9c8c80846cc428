// The game's one-shot sounds. Each is a function of nothing but its variant number.
#pragma once

#include "Synth.h"

namespace synth {

Buffer Click();
Buffer BlockStone();
Buffer BlockSand();
Buffer BlockWood();
Buffer SeedLanding();
Buffer TreeGrow();
Buffer LeafCollect();
Buffer WindowOpen();
// The leaves revealed one after another: 0, 1, 2 rise in pitch.
Buffer WindowLeaf(int index);
// Variants 0, 1, 2 of a moving body's impact.
Buffer ImpactSeed(int variant);
Buffer ImpactSand(int variant);
Buffer ImpactWood(int variant);

}  // namespace synth
