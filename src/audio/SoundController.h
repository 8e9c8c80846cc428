// The game's one entry point for sound requests. Only the requests that the level makes are here;
// the full controller (setting, manager, muting) replaces this file.
#pragma once

namespace grove {

class SoundController {
public:
    static SoundController& Shared();

    void BlockStone();
    void BlockSand();
    void BlockWood();
    void SeedOnGound();
    void GrowTree();
    void CollectLeaf();
};

}  // namespace grove
