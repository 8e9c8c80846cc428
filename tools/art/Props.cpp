/*
 * Builds a set of meshes out of MeshBuilder's shapes and hands them back keyed by file name. Each
 * function fills a builder of its own, and Props calls them one after another. Where chance is
 * used, the generator is local and has a fixed seed, so a mesh does not depend on which others are
 * made. Inside a function the draws form one sequence, so adding or reordering shapes changes the
 * ones after them. Y is up, and the flat backdrop pieces face -z, toward the viewer.
 */
#include "Props.h"

#include <algorithm>

namespace art {
namespace {

constexpr float kTau = 6.2831853f;

MeshBuilder Block() {
    MeshBuilder m;
    // Makes Json write the u/v block, so that the unit cube can carry a texture.
    m.withUv = true;
    m.BevelBox({0.5f, 0.5f, 0.5f}, 0.06f, {1, 1, 1, 1}, 1);
    return m;
}

MeshBuilder Ground() {
    MeshBuilder m;
    const C4 soil{0.5f, 0.34f, 0.21f, 1}, grass{0.42f, 0.7f, 0.26f, 1}, grassDark{0.32f, 0.58f, 0.2f, 1};
    MeshBuilder body;
    body.BevelBox({0.5f, 0.42f, 0.5f}, 0.05f, soil, 1);
    // The body then spans y from -0.5 to 0.34 and the cap from 0.3 to 0.5. They overlap by 0.04,
    // so no gap shows, and together they are one unit high.
    for (auto& p : body.pos) p.y -= 0.08f;
    m.Append(body);
    MeshBuilder cap;
    cap.BevelBox({0.52f, 0.1f, 0.52f}, 0.05f, grass, 1);
    for (std::size_t i = 0; i < cap.pos.size(); ++i) {
        cap.pos[i].y += 0.4f;
        // The cap's lower vertices lie at 0.3 to 0.35 and its upper ones at 0.45 to 0.5. The limit
        // falls between them, so the colour blends down the flat sides.
        if (cap.pos[i].y < 0.38f) cap.col[i] = grassDark;
    }
    m.Append(cap);
    // Tufts along the front edge break the straight line of the grass.
    Rng rng(5);
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 0.115 run from -0.46 to 0.46. The jitter and the blob's wobble come from
        // one generator, so the tufts differ from each other.
        const float x = -0.46f + 0.115f * float(i) + rng.Uniform(-0.02f, 0.02f);
        m.Blob({x, 0.5f, -0.45f}, {0.07f, 0.06f, 0.06f}, 3, 0.1f, i % 2 ? grass : grassDark, rng, 0.2f);
    }
    return m;
}

MeshBuilder Seed() {
    MeshBuilder m;
    Rng rng(3);
    m.Blob({0, -0.06f, 0}, {0.34f, 0.4f, 0.34f}, 8, 0.02f, {0.86f, 0.6f, 0.26f, 1}, rng, 0.35f);
    // A wider, flatter blob caps the shell: its top reaches about 0.36 against the shell's 0.34,
    // and it stands outside the shell all round there.
    m.Blob({0, 0.16f, 0}, {0.37f, 0.2f, 0.37f}, 6, 0.05f, {0.46f, 0.29f, 0.14f, 1}, rng, 0.3f);
    m.Tube({0, 0.3f, 0}, {0.06f, 0.48f, 0}, 0.05f, 0.03f, 6, {0.4f, 0.25f, 0.12f, 1}, {0.4f, 0.25f, 0.12f, 1});
    // A shine on the shell, toward the light.
    m.Blob({-0.14f, -0.02f, -0.22f}, {0.07f, 0.1f, 0.04f}, 3, 0, {1, 0.9f, 0.7f, 1}, rng, 0);
    return m;
}

// A leaf in the x-y plane, tip up, a little thick, with its midrib raised.
MeshBuilder Leaf(float length, C4 colour, C4 rib) {
    MeshBuilder m;
    const int n = 14;
    // Zero at both ends and widest a little below the middle, because the last factor narrows the
    // tip; for a length of 0.8 the half width at t = 0.5 is about 0.28.
    auto width = [&](float t) { return 0.42f * length * std::sin(3.14159f * t) * (1 - 0.35f * t); };
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 0.03f : -0.03f;
        const V3 normal{0, 0, side ? 1.0f : -1.0f};
        const auto base = std::uint32_t(m.pos.size());
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n), y = -0.5f * length + t * length;
            const float w = width(t), bend = 0.08f * length * std::sin(3.14159f * t);
            m.Vertex({-w + bend * 0.3f, y, z * 0.5f}, normal, colour);
            m.Vertex({bend * 0.3f, y, z * 1.6f}, normal, rib);
            m.Vertex({w + bend * 0.3f, y, z * 0.5f}, normal, colour);
        }
        // Each row holds left edge, rib and right edge, so the next row starts 3 further on. The
        // same corner order serves both sides, since Tri turns the triangles by their normals.
        for (int i = 0; i < n; ++i) {
            const auto r = base + std::uint32_t(i * 3), s = r + 3;
            m.Quad(r, r + 1, s + 1, s);
            m.Quad(r + 1, r + 2, s + 2, s + 1);
        }
    }
    m.Tube({0, -0.5f * length - 0.12f, 0}, {0, -0.5f * length + 0.02f, 0}, 0.025f, 0.02f, 5, rib, rib);
    return m;
}

MeshBuilder JumpPad() {
    MeshBuilder m;
    Rng rng(9);
    // Needs no cap: the stem's upper end at y = 0 lies inside the blob, which reaches down to
    // about -0.28.
    m.Tube({0, -0.5f, 0}, {0, 0.0f, 0}, 0.2f, 0.17f, 10, {0.92f, 0.88f, 0.78f, 1}, {0.96f, 0.93f, 0.84f, 1}, false);
    m.Blob({0, 0.02f, 0}, {0.5f, 0.3f, 0.5f}, 8, 0.02f, {0.86f, 0.2f, 0.16f, 1}, rng, 0.45f);
    for (int i = 0; i < 7; ++i) {
        const float a = kTau * float(i) / 7 + 0.3f, r = i == 6 ? 0.0f : 0.3f;
        const V3 c{std::cos(a) * r, 0.27f - (r > 0 ? 0.07f : 0), std::sin(a) * r};
        m.Blob(i == 6 ? V3{0, 0.31f, 0} : c, {0.08f, 0.04f, 0.08f}, 3, 0.1f, {0.98f, 0.96f, 0.9f, 1}, rng, 0);
    }
    return m;
}

// The fan's housing: a ring facing the camera on a stand, in the unit cube.
MeshBuilder FanBase() {
    MeshBuilder m;
    const C4 metal{0.62f, 0.66f, 0.7f, 1}, dark{0.35f, 0.38f, 0.42f, 1};
    const int sides = 20;
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * float(i) / sides, a1 = kTau * float(i + 1) / sides;
        const V3 p0{std::cos(a0) * 0.42f, std::sin(a0) * 0.42f, 0}, p1{std::cos(a1) * 0.42f, std::sin(a1) * 0.42f, 0};
        // Each piece ends where the next begins, so caps would be hidden. The radii add up to
        // 0.47, which stays inside the unit cube.
        m.Tube(p0, p1, 0.05f, 0.05f, 6, metal, metal, false);
    }
    // Runs from back to front because Tube closes its b end, and that end has to face the viewer.
    m.Tube({0, 0, 0.12f}, {0, 0, -0.02f}, 0.09f, 0.07f, 10, dark, metal);
    m.Tube({0, -0.42f, 0.05f}, {0, -0.5f, 0.05f}, 0.12f, 0.16f, 8, dark, dark);
    m.Box({-0.28f, -0.5f, -0.12f}, {0.28f, -0.46f, 0.22f}, dark);
    return m;
}

// Four blades round the z axis, which their rotation turns about.
MeshBuilder FanBlades() {
    MeshBuilder m;
    const C4 blade{0.95f, 0.78f, 0.3f, 1};
    for (int k = 0; k < 4; ++k) {
        MeshBuilder one;
        Rng rng(std::uint32_t(20 + k));
        one.Blob({0, 0.21f, 0}, {0.09f, 0.17f, 0.02f}, 5, 0, blade, rng, 0.2f);
        const float a = kTau * float(k) / 4 + 0.2f, c = std::cos(a), s = std::sin(a);
        // The blade is pitched by its own x, before the turn: 0.09 across moves z by 0.0225. The
        // right side is built whole before p changes, so x and y are still the old ones. Neither
        // step mirrors the blade, so the winding stays right.
        for (auto& p : one.pos) p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z + p.x * 0.25f};
        for (auto& n : one.nrm) n = {n.x * c - n.y * s, n.x * s + n.y * c, n.z};
        m.Append(one);
    }
    return m;
}

// A band of hills from x = -120 to 120 (wide enough for a landscape window's view at the far
// band's depth), top at about `height`, filled down to y = -20; colour from `top` at the ridge to
// `foot` below.
MeshBuilder Hills(float height, float roughness, C4 top, C4 foot, std::uint32_t seed) {
    MeshBuilder m;
    Rng rng(seed);
    const int n = 192;
    // Draws in a braced list run from left to right, so a seed gives the same ridge with any
    // compiler.
    float phase[3] = {rng.Uniform(0, kTau), rng.Uniform(0, kTau), rng.Uniform(0, kTau)};
    for (int i = 0; i <= n; ++i) {
        const float x = -120 + 240 * float(i) / float(n);
        // The waves are about 57, 23 and 10 units long, and the points stand 1.25 apart, so even
        // the shortest gets about 8. The ridge stays within 1.63 * roughness of height.
        const float y = height + roughness * (std::sin(x * 0.11f + phase[0]) * 1.0f + std::sin(x * 0.27f + phase[1]) * 0.45f +
                                              std::sin(x * 0.61f + phase[2]) * 0.18f);
        m.Vertex({x, y, 0}, {0, 0, -1}, top);
        m.Vertex({x, -20, 0}, {0, 0, -1}, foot);
    }
    for (int i = 0; i < n; ++i) {
        const auto a = std::uint32_t(i * 2);
        m.Quad(a, a + 2, a + 3, a + 1);
    }
    return m;
}

MeshBuilder Sky() {
    MeshBuilder m;
    const C4 high{0.42f, 0.7f, 0.92f, 1}, low{0.86f, 0.95f, 0.96f, 1};
    const float ys[3] = {-20, 2, 30};
    // The low colour stands twice, so the sky is even up to y = 2 and blends from there to 30.
    const C4 cs[3] = {low, low, high};
    for (int i = 0; i < 3; ++i) {
        m.Vertex({-150, ys[i], 0}, {0, 0, -1}, cs[i]);
        m.Vertex({150, ys[i], 0}, {0, 0, -1}, cs[i]);
    }
    m.Quad(0, 1, 3, 2);
    m.Quad(2, 3, 5, 4);
    return m;
}

MeshBuilder Clouds() {
    MeshBuilder m;
    Rng rng(17);
    const V3 at[4] = {{-14, 11, 0}, {-2, 13.5f, 0}, {10, 10.5f, 0}, {22, 12.5f, 0}};
    for (const V3& c : at) {
        const int puffs = 4 + int(rng.Next() % 3);
        for (int i = 0; i < puffs; ++i) {
            // Centres the row on the cloud: 5 puffs stand at -2.6, -1.3, 0, 1.3 and 2.6. The
            // radius shrinks outwards, but even at the ends of 6 puffs it stays above 0.7.
            const float dx = (float(i) - float(puffs - 1) / 2) * 1.3f;
            const float r = 1.2f + rng.Uniform(0, 0.8f) - std::fabs(dx) * 0.15f;
            m.Blob(c + V3{dx, rng.Uniform(-0.2f, 0.5f), 0}, {r, r * 0.7f, 0.3f}, 5, 0.05f, {1, 1, 1, 1}, rng, 0.12f);
        }
    }
    return m;
}

}  // namespace

std::map<std::string, MeshBuilder> Props() {
    std::map<std::string, MeshBuilder> all;
    all["block.json"] = Block();
    all["ground.json"] = Ground();
    all["seed.json"] = Seed();
    all["leaf.json"] = Leaf(0.8f, {0.56f, 0.86f, 0.24f, 1}, {0.86f, 0.95f, 0.5f, 1});
    all["jump_pad.json"] = JumpPad();
    all["fan_base.json"] = FanBase();
    all["fan_blades.json"] = FanBlades();
    all["background/sky.json"] = Sky();
    all["background/hills_far.json"] = Hills(1.5f, 1.6f, {0.64f, 0.8f, 0.78f, 1}, {0.78f, 0.88f, 0.86f, 1}, 1);
    all["background/hills_mid.json"] = Hills(0.2f, 1.1f, {0.48f, 0.72f, 0.5f, 1}, {0.6f, 0.78f, 0.62f, 1}, 2);
    all["background/hills_near.json"] = Hills(-1.6f, 0.8f, {0.4f, 0.66f, 0.32f, 1}, {0.3f, 0.5f, 0.25f, 1}, 3);
    all["background/clouds.json"] = Clouds();
    return all;
}

}  // namespace art
