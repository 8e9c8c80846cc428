// The level's other meshes and the background: blocks, grounds, seeds, leaves, jump pads, fans
// (housing and blades apart, so that the blades can turn), and the layers of the backdrop.
#pragma once

#include <map>
#include <string>

#include "MeshBuilder.h"

namespace art {

// By file name under meshes/ ("block.json", "background/hills_far.json").
std::map<std::string, MeshBuilder> Props();

}  // namespace art
