// Trees that grow frame by frame: a trunk and branches (wood) and a crown (leaves) as two meshes
// per frame, first growing from a sprout to the full tree, then bending a little further on each
// of the last frames, which the tree's sequence plays back and forth as its sway in the wind.
#pragma once

#include <string>
#include <vector>

#include "MeshBuilder.h"

namespace art {

struct TreeFrame {
    MeshBuilder wood, leaves;
};

struct Species {
    std::string name;
    std::uint32_t seed;
};

constexpr int kGrowFrames = 12;
constexpr int kSwayFrames = 8;

const std::vector<Species>& TreeSpecies();
std::vector<TreeFrame> GrowTree(const Species& species);

}  // namespace art
