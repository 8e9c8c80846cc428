// Where an interface picture is see-through, solid or in between, read once from its texture: the
// interface pass leaves out what is fully transparent and draws the solid middle without blending.
// On a software renderer every blended pixel costs a read of the frame, so the rounded tiles and
// mostly empty icons of a screen cost what they show and no more.
//
// Both boxes are in texels of the picture, rows from the texture's first row (v = 0). A picture
// that cannot be read back (GL ES has no glGetTexImage) is drawn whole and blended, as before.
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
        Box opaque;         // a large box of texels with alpha 255 (empty when none)
    };
    // One part of a picture in texture coordinates (0..1), drawn blended or not.
    struct Part {
        float u0, v0, u1, v1;
        bool opaque;
    };

    // The coverage of a texture, measured on first use.
    const Coverage& Of(GLuint texture);
    // The coverage of RGBA pixels (rows from the texture's first row).
    static Coverage Measure(int width, int height, const std::uint8_t* rgba, bool clamp);
    // The parts to draw of a picture shown at `texelsPerPixel` texels a screen pixel (the larger of
    // its two axes), such that what filtering reads of each part matches how it is drawn: solid
    // parts only sample solid texels and the parts left out only transparent ones, at whichever mip
    // level the sampler picks. `solidTint` is false when the tint's alpha is below 1 (nothing is
    // solid then). Returns the count written to `out`: 0 when nothing shows.
    static int Split(const Coverage& c, float texelsPerPixel, bool solidTint, Part (&out)[5]);

private:
    std::unordered_map<GLuint, Coverage> cache_;
};

}  // namespace grove
