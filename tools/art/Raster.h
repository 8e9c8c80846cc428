// A small anti-aliased rasteriser: polygons filled by the non-zero or even-odd rule with a solid
// colour or a gradient, composited over an RGBA picture. What the SVG reader draws with, and what
// the texture makers paint shapes with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct P2 {
    float x = 0, y = 0;
};

// Maps points: x' = a x + c y + e, y' = b x + d y + f (SVG's matrix order).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    P2 operator()(P2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.e + c * o.f + e,
                b * o.e + d * o.f + f};
    }
    Affine Inverse() const;
    float Scale() const;  // the mean length a unit grows to
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Rgba color;
    struct Stop {
        float offset;
        Rgba color;
    };
    std::vector<Stop> stops;
    P2 p0, p1;     // linear: from, to; radial: centre, (radius, unused)
    Affine toPaint;  // picture pixels to the space p0 / p1 are in
    Rgba At(float x, float y) const;
};

using Polygon = std::vector<P2>;

class Picture {
public:
    Picture(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    // Polygons in pixels (y down), all under one rule; `opacity` scales the paint's alpha.
    void Fill(const std::vector<Polygon>& shape, const Paint& paint, bool evenOdd = false, float opacity = 1);
    // Straight-alpha RGBA8, with the colour of the nearest covered pixel bled under transparent
    // ones, so that filtering and mipmaps do not darken the edges.
    std::vector<std::uint8_t> Bytes() const;
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);  // straight alpha

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
    std::vector<float> cover_;
};

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace art
