/*
 * Gathers vertices and triangles in parallel arrays and writes them out as one JSON text. The
 * shapes add their points through Vertex, which returns the index to use, and then join them with
 * Tri or Quad. Those read the stored positions and normals to settle the winding, so vertices have
 * to exist before the triangles that name them. A shape notes the vertex count first as its base,
 * which lets several shapes share one builder.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cstdio>

namespace art {

std::uint32_t MeshBuilder::Vertex(V3 p, V3 n, C4 c, float tu, float tv) {
    pos.push_back(p);
    nrm.push_back(n.Normalized());
    col.push_back(c);
    u.push_back(tu);
    v.push_back(tv);
    return std::uint32_t(pos.size() - 1);
}

// The order of the corners given does not matter, since the normals alone settle it. A triangle
// without area has a zero cross product and keeps its order.
void MeshBuilder::Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const V3 cross = Cross(pos[b] - pos[a], pos[c] - pos[a]);
    const V3 n = nrm[a] + nrm[b] + nrm[c];
    // The engine's front faces have edges whose numeric cross product points into the surface.
    if (Dot(cross, n) > 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
}

// The base has to be read before pos grows: with 36 vertices here, o's index 0 becomes 36. withUv
// is not taken over, and o must be another builder, since a vector cannot insert its own range.
void MeshBuilder::Append(const MeshBuilder& o) {
    const auto base = std::uint32_t(pos.size());
    pos.insert(pos.end(), o.pos.begin(), o.pos.end());
    nrm.insert(nrm.end(), o.nrm.begin(), o.nrm.end());
    col.insert(col.end(), o.col.begin(), o.col.end());
    u.insert(u.end(), o.u.begin(), o.u.end());
    v.insert(v.end(), o.v.begin(), o.v.end());
    for (auto t : o.tris) tris.push_back(base + t);
}

void MeshBuilder::Tube(V3 a, V3 b, float ra, float rb, int sides, C4 ca, C4 cb, bool cap) {
    const V3 axis = (b - a).Normalized();
    // The helper axis must not run along the tube, or the cross product shrinks to nothing; a
    // nearly upright tube therefore takes x instead of y.
    const V3 side = std::fabs(axis.y) < 0.9f ? Cross(axis, {0, 1, 0}).Normalized() : Cross(axis, {1, 0, 0}).Normalized();
    const V3 up = Cross(side, axis);
    const auto base = std::uint32_t(pos.size());
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < sides; ++i) {
            const float t = 6.2831853f * float(i) / float(sides);
            const V3 dir = side * std::cos(t) + up * std::sin(t);
            // The normal leans along the axis by the taper: from radius 0.2 to 0.17 over a length
            // of 0.5, by 0.06. The floor of 0.001 keeps a tube without length from dividing by
            // zero.
            Vertex((ring ? b : a) + dir * (ring ? rb : ra), dir + axis * ((ra - rb) / std::max(0.001f, (b - a).Length())),
                   ring ? cb : ca, float(i) / float(sides), float(ring));
        }
    for (int i = 0; i < sides; ++i) {
        const auto j = std::uint32_t((i + 1) % sides), k = std::uint32_t(i);
        Quad(base + k, base + j, base + std::uint32_t(sides) + j, base + std::uint32_t(sides) + k);
    }
    // The a end stays open. The rim is added a second time with the axis as its normal, so that
    // the cap shades flat and keeps a hard edge.
    if (cap && rb > 0) {
        const auto centre = Vertex(b, axis, cb);
        const auto first = std::uint32_t(pos.size());
        for (int i = 0; i < sides; ++i) {
            const float t = 6.2831853f * float(i) / float(sides);
            Vertex(b + (side * std::cos(t) + up * std::sin(t)) * rb, axis, cb);
        }
        for (int i = 0; i < sides; ++i) Tri(centre, first + std::uint32_t(i), first + std::uint32_t((i + 1) % sides));
    }
}

void MeshBuilder::Blob(V3 centre, V3 radii, int rings, float lump, C4 c, Rng& rng, float shade) {
    const int segments = rings * 2;
    const auto base = std::uint32_t(pos.size());
    std::vector<float> wobble(std::size_t((rings + 1) * segments));
    // The numbers are drawn even when lump is 0, so a change of `rings` shifts whatever is made
    // later from the same rng; 8 rings take 9 * 16 = 144.
    for (auto& w : wobble) w = 1 + rng.Uniform(-lump, lump);
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float th = 6.2831853f * float(s) / float(segments);
            const V3 dir{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            // The poles share one wobble, so that no seam opens there.
            const float w = (r == 0 || r == rings) ? wobble[std::size_t(r * segments)] : wobble[std::size_t(r * segments + s)];
            // With a shade of 0.35 the top keeps its full colour, the middle 0.825 of it and the
            // bottom 0.65.
            const float k = 1 - shade * (1 - dir.y) * 0.5f;  // darker underneath
            // Dividing by the radii gives the normal of the smooth ellipsoid, without the wobble;
            // no radius may be zero.
            Vertex(centre + V3{dir.x * radii.x, dir.y * radii.y, dir.z * radii.z} * w,
                   V3{dir.x / radii.x, dir.y / radii.y, dir.z / radii.z}, {c.r * k, c.g * k, c.b * k, c.a});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto i0 = base + std::uint32_t(r * segments + s), i1 = base + std::uint32_t(r * segments + (s + 1) % segments);
            const auto j0 = i0 + std::uint32_t(segments), j1 = i1 + std::uint32_t(segments);
            // At a pole a whole row of vertices falls on one point, so one triangle of the quad
            // would have no area and is left out.
            if (r > 0) Tri(i0, i1, j1);
            if (r < rings - 1) Tri(i0, j1, j0);
        }
}

void MeshBuilder::Box(V3 lo, V3 hi, C4 c) {
    const V3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const V3& f : n) {
        // Two axes across the face.
        const V3 a = std::fabs(f.y) > 0.5f ? V3{1, 0, 0} : V3{0, 1, 0};
        const V3 b = Cross(f, a);
        V3 corner[4];
        for (int i = 0; i < 4; ++i) {
            const float sa = (i == 1 || i == 2) ? 1.0f : -1.0f, sb = i >= 2 ? 1.0f : -1.0f;
            // Each component of d is 1 or -1, so its sign picks hi or lo. The faces share no
            // vertices, which keeps their normals flat.
            const V3 d = f + a * sa + b * sb;
            corner[i] = {d.x > 0 ? hi.x : lo.x, d.y > 0 ? hi.y : lo.y, d.z > 0 ? hi.z : lo.z};
        }
        const auto i0 = Vertex(corner[0], f, c, 0, 0), i1 = Vertex(corner[1], f, c, 1, 0), i2 = Vertex(corner[2], f, c, 1, 1),
                   i3 = Vertex(corner[3], f, c, 0, 1);
        Quad(i0, i1, i2, i3);
    }
}

void MeshBuilder::BevelBox(V3 half, float bevel, C4 c, int steps) {
    // A grid over each face of the inner box, pushed out along a rounded normal: the corners of
    // the grid become the bevels.
    const int n = 2 * steps + 3;
    // The bevel must stay below the smallest half size. For 0.5 and 0.06 the inner half is 0.44,
    // and the push along the normal restores 0.5.
    const V3 inner{half.x - bevel, half.y - bevel, half.z - bevel};
    const V3 faces[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // Across a face: steps + 2 points round the near bevel (tilt -1 to 0), the same round the far
    // one (0 to 1); the flat middle is the quad between them.
    auto param = [&](int k, float& flat, float& round) {
        if (k <= steps + 1) {
            flat = -1;
            round = -1 + float(k) / float(steps + 1);
        } else {
            flat = 1;
            round = float(k - steps - 2) / float(steps + 1);
        }
    };
    for (const V3& f : faces) {
        const V3 a = std::fabs(f.y) > 0.5f ? V3{1, 0, 0} : V3{0, 1, 0};
        const V3 b = Cross(f, a);
        const auto base = std::uint32_t(pos.size());
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                float fa, ra, fb, rb;
                param(i, fa, ra);
                param(j, fb, rb);
                // Direction of the rounded normal: the face's, tilted by the bevel parts.
                const float ta = ra * 1.5707963f, tb = rb * 1.5707963f;
                // A tilt of 1 is a quarter turn, from this face's direction to its neighbour's; 0
                // leaves the face's own normal.
                V3 dir = f * (std::cos(ta) * std::cos(tb)) + a * std::sin(ta) * std::cos(tb) + b * std::sin(tb);
                dir = dir.Normalized();
                const V3 core = f * 1 + a * fa + b * fb;
                const V3 p{core.x * inner.x + dir.x * bevel, core.y * inner.y + dir.y * bevel, core.z * inner.z + dir.z * bevel};
                Vertex(p, dir, c, float(i) / float(n), float(j) / float(n));
            }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const auto k = base + std::uint32_t(i * (n + 1) + j);
                Quad(k, k + std::uint32_t(n + 1), k + std::uint32_t(n + 2), k + 1);
            }
    }
}

std::string MeshBuilder::Json() const {
    std::string s = "{\"vertices\":[";
    char buf[96];
    auto num = [&](float x) {
        // Also turns negative zero into plain 0. Four significant digits are kept, so 0.123456
        // becomes 0.1235. The result is a copy because one expression calls num several times and
        // the calls share buf.
        if (std::fabs(x) < 0.00005f) x = 0;
        std::snprintf(buf, sizeof buf, "%.4g", double(x));
        return std::string(buf);
    };
    for (std::size_t i = 0; i < pos.size(); ++i)
        s += (i ? ",[" : "[") + num(pos[i].x) + "," + num(pos[i].y) + "," + num(pos[i].z) + "]";
    s += "],\n\"normals\":[";
    for (std::size_t i = 0; i < nrm.size(); ++i)
        s += (i ? ",[" : "[") + num(nrm[i].x) + "," + num(nrm[i].y) + "," + num(nrm[i].z) + "]";
    s += "],\n\"colors\":[";
    for (std::size_t i = 0; i < col.size(); ++i)
        s += (i ? ",[" : "[") + num(col[i].r) + "," + num(col[i].g) + "," + num(col[i].b) + "," + num(col[i].a) + "]";
    if (withUv) {
        s += "],\n\"uv\":[";
        for (std::size_t i = 0; i < u.size(); ++i) s += (i ? ",[" : "[") + num(u[i]) + "," + num(v[i]) + "]";
    }
    s += "],\n\"triangles\":[";
    for (std::size_t i = 0; i < tris.size(); ++i) s += (i ? "," : "") + std::to_string(tris[i]);
    s += "]}\n";
    return s;
}

}  // namespace art
