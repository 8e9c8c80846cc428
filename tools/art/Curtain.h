// The screen transition's curtain, written as SVG from fixed seeds and drawn like the other
// pictures: a hedge of leaves in layers that fills the screen, the fringe of hanging leaves and
// vines along its lower edge (the one that leads as it comes down), with a soft shade under it,
// and the sunlit leaves along its upper edge. Too many leaves to draw by hand, hence code.
#pragma once

#include <string>
#include <vector>

namespace art {

struct DrawnSprite {
    std::string name;
    int width, height;
    std::string svg;
};

std::vector<DrawnSprite> CurtainSprites();

}  // namespace art
