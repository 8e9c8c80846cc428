// Where an interface picture shows at all, read once from its texture: the interface pass leaves
// out its fully transparent margins. On a software renderer every blended pixel costs a fetch and a
// read of the frame, so the rounded tiles and mostly empty icons of a screen cost what they show.
// (Drawing solid middles unblended was tried as well: no gain that showed, and one more shader
// variant for the software renderer to compile on the first frame.)
//
// Boxes are in texels of the picture, rows from the texture's first row (v = 0). A picture that
// cannot be read back (GL ES has no glGetTexImage) is drawn whole, as before.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace grove {

class GlPictureCoverage {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Coverage {
        bool known = false;
        int width = 0, height = 0;
        bool clamp = true;  // the texture clamps at its edges (nothing wraps round)
        Box visible;        // every texel with any alpha
    };
    // A part of a picture in texture coordinates (0..1).
    struct Part {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    // The coverage of a texture, measured on first use.
    const Coverage& Of(GLuint texture);
    // The coverage of RGBA pixels (rows from the texture's first row).
    static Coverage Measure(int width, int height, const std::uint8_t* rgba, bool clamp);
    // The part to draw of a picture shown at `texelsPerPixel` texels a screen pixel (the larger of
    // its two axes): what is left out samples only transparent texels, at whichever mip level the
    // sampler picks. False when nothing of it shows.
    static bool Shown(const Coverage& c, float texelsPerPixel, Part& out);

private:
    std::unordered_map<GLuint, Coverage> cache_;
};

}  // namespace grove
