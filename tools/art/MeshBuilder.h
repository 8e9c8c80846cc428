// Meshes made in code and written in the game's JSON mesh form: vertices with normals and colours,
// triangles turned so that their front faces the way their normals point (the engine's winding).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct V3 {
    float x = 0, y = 0, z = 0;
    V3 operator+(V3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(V3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    V3 Normalized() const {
        const float l = Length();
        return l > 0 ? *this * (1 / l) : V3{0, 1, 0};
    }
};
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Lerp(V3 a, V3 b, float t) { return a + (b - a) * t; }

struct C4 {
    float r = 1, g = 1, b = 1, a = 1;
};

// A small deterministic generator, so that every run makes the same art.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
    std::uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float Uniform(float lo = 0, float hi = 1) { return lo + (hi - lo) * float(Next() % 1000000u) / 1000000.0f; }

private:
    std::uint32_t s_;
};

class MeshBuilder {
public:
    std::vector<V3> pos, nrm;
    std::vector<float> u, v;
    std::vector<C4> col;
    std::vector<std::uint32_t> tris;
    bool withUv = false;

    std::uint32_t Vertex(V3 p, V3 n, C4 c, float tu = 0, float tv = 0);
    // Turns the triangle so that its front faces the mean of its vertices' normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    void Append(const MeshBuilder& o);

    // A tapered tube from a to b with rings of `sides`, capped at the top when `cap`.
    void Tube(V3 a, V3 b, float ra, float rb, int sides, C4 ca, C4 cb, bool cap = true);
    // A lumpy ball: a sphere of `rings` latitudes whose radius wobbles by `lump`.
    void Blob(V3 centre, V3 radii, int rings, float lump, C4 c, Rng& rng, float shade = 0.15f);
    // An axis-aligned box with flat faces.
    void Box(V3 min, V3 max, C4 c);
    // A box with its edges rounded by `bevel`.
    void BevelBox(V3 half, float bevel, C4 c, int steps = 2);

    std::string Json() const;
};

}  // namespace art
