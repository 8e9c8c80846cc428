// Reads the part of SVG that the game's pictures are drawn in and paints it onto a Picture:
// <svg viewBox>, <g>, <path> (every command, arcs included), <rect rx>, <circle>, <ellipse>,
// <polygon>, <polyline>, <line>; fill and stroke (round or butt caps, round joins) with colours,
// linear and radial gradients from <defs>, opacity, fill-opacity, stroke-opacity, fill-rule and
// transform. Anything else is an error that names the element, so that a picture never silently
// loses a part.
#pragma once

#include <string>

#include "Raster.h"

namespace art {

// Scales the viewBox to the picture. False, with the reason, on what it cannot read.
bool DrawSvg(const std::string& text, Picture& picture, std::string& error);

}  // namespace art
