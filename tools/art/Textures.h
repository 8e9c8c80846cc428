// Tiling surface textures: stone, sand and wood read apart by pattern and brightness as well as
// by colour (cracked cobbles of middle grey; pale fine grain in wavy layers; dark planks with
// long grain), and a neutral grain for grounds whose colour comes from their vertices.
#pragma once

#include <map>
#include <string>

#include "Raster.h"

namespace art {

// By file name under textures/.
std::map<std::string, Picture> Textures();

}  // namespace art
