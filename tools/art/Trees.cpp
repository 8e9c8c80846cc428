/*
 * Turns a species into a row of frames, each a wood mesh and a leaf mesh. A species function lays
 * out one Plan of limbs and tufts at full size, and Build makes a frame from that plan for a given
 * growth and sway, so frames of one tree differ in nothing else. Build starts its generators
 * afresh from the species' seed on every call, which keeps lumps and bark marks in step from frame
 * to frame.
 */
#include "Trees.h"

#include <algorithm>

namespace art {
namespace {

// The clamp matters to Build, which passes up to 1.2: the whole tree reaches its full size at g =
// 5/6 and stays there.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// 0 before `from`, 1 after `to`, smooth between, with a small overshoot that settles: things
// that grow seem to spring into place.
float Grow(float g, float from, float to) {
    // `from` must lie below `to`, as their difference is the divisor.
    const float t = std::clamp((g - from) / (to - from), 0.0f, 1.0f);
    // At t = 0.95 the curve gives 0.993 and the sine adds 0.018, about 1.01 in all; at t = 1 the
    // sine is back near 0.
    return Smooth(t) + 0.12f * std::sin(t * 3.14159f) * t;
}

// A tapering piece of wood at full size, with radius ra at a and rb at b. It grows from a towards
// b, so a is the end that joins the tree.
struct Limb {
    V3 a, b;
    float ra, rb;
    float appear;  // growth at which it starts
};
struct Tuft {
    V3 centre, radii;
    float appear;
    C4 color;
};
struct Plan {
    std::vector<Limb> limbs;
    std::vector<Tuft> tufts;
    C4 bark, barkTip;
    bool birchMarks = false;
    // The height at which Bend applies the whole sway angle. It is a divisor there, so it must not
    // be 0.
    float height = 3;
};

Plan Oak(Rng& rng) {
    Plan p;
    p.bark = {0.45f, 0.29f, 0.16f, 1};
    p.barkTip = {0.55f, 0.37f, 0.2f, 1};
    p.height = 3.0f;
    const V3 top{0.05f, 2.0f, 0};
    p.limbs.push_back({{0, -0.2f, 0}, {0, 1.1f, 0}, 0.2f, 0.15f, 0});
    p.limbs.push_back({{0, 1.1f, 0}, top, 0.15f, 0.1f, 0.1f});
    const V3 ends[4] = {{-0.85f, 2.1f, 0.1f}, {0.8f, 2.25f, -0.1f}, {-0.3f, 2.6f, -0.2f}, {0.4f, 2.7f, 0.25f}};
    for (int i = 0; i < 4; ++i) p.limbs.push_back({{0, 1.3f + 0.15f * float(i), 0}, ends[i], 0.09f, 0.04f, 0.3f + 0.05f * float(i)});
    const C4 greens[3] = {{0.36f, 0.66f, 0.24f, 1}, {0.3f, 0.58f, 0.2f, 1}, {0.45f, 0.74f, 0.28f, 1}};
    // Each branch end carries a tuft that starts 0.1 of growth after its branch does.
    for (int i = 0; i < 4; ++i) p.tufts.push_back({ends[i], {0.6f, 0.5f, 0.55f}, 0.4f + 0.05f * float(i), greens[i % 3]});
    p.tufts.push_back({{0, 2.55f, 0}, {0.85f, 0.65f, 0.7f}, 0.45f, greens[2]});
    p.tufts.push_back({{0.15f, 3.0f, 0.05f}, {0.55f, 0.45f, 0.5f}, 0.6f, greens[0]});
    for (auto& t : p.tufts) t.centre = t.centre + V3{rng.Uniform(-0.05f, 0.05f), rng.Uniform(-0.05f, 0.05f), 0};
    return p;
}

Plan Pine(Rng& rng) {
    Plan p;
    p.bark = {0.36f, 0.22f, 0.13f, 1};
    p.barkTip = {0.42f, 0.27f, 0.15f, 1};
    p.height = 3.4f;
    p.limbs.push_back({{0, -0.2f, 0}, {0, 3.0f, 0}, 0.16f, 0.04f, 0});
    const C4 dark{0.16f, 0.42f, 0.27f, 1}, light{0.24f, 0.53f, 0.32f, 1};
    for (int i = 0; i < 4; ++i) {
        // Tiers narrow and start later as they rise: the lowest is at 0.9, 1.05 wide, from growth
        // 0.25; the fourth at 2.76, 0.39 wide, from 0.61.
        const float y = 0.9f + 0.62f * float(i), w = 1.05f - 0.22f * float(i);
        p.tufts.push_back({{rng.Uniform(-0.03f, 0.03f), y, 0}, {w, 0.42f, w * 0.9f}, 0.25f + 0.12f * float(i), i % 2 ? light : dark});
    }
    p.tufts.push_back({{0, 3.25f, 0}, {0.3f, 0.35f, 0.3f}, 0.75f, light});
    return p;
}

Plan Birch(Rng& rng) {
    Plan p;
    p.bark = {0.9f, 0.88f, 0.82f, 1};
    p.barkTip = {0.82f, 0.8f, 0.74f, 1};
    p.birchMarks = true;
    p.height = 3.2f;
    p.limbs.push_back({{0, -0.2f, 0}, {-0.08f, 1.6f, 0}, 0.14f, 0.1f, 0});
    p.limbs.push_back({{-0.08f, 1.6f, 0}, {0.05f, 2.7f, 0}, 0.1f, 0.05f, 0.15f});
    const V3 ends[3] = {{-0.6f, 2.3f, 0.1f}, {0.6f, 2.5f, -0.1f}, {0.05f, 3.0f, 0}};
    for (int i = 0; i < 3; ++i) p.limbs.push_back({{-0.05f, 1.5f + 0.3f * float(i), 0}, ends[i], 0.06f, 0.03f, 0.35f + 0.05f * float(i)});
    const C4 lime{0.62f, 0.78f, 0.3f, 1}, gold{0.72f, 0.8f, 0.32f, 1};
    for (int i = 0; i < 3; ++i) p.tufts.push_back({ends[i], {0.45f, 0.55f, 0.45f}, 0.45f + 0.05f * float(i), i % 2 ? lime : gold});
    p.tufts.push_back({{-0.1f, 2.0f, 0.05f}, {0.42f, 0.5f, 0.4f}, 0.5f, lime});
    p.tufts.push_back({{0.3f, 2.0f, -0.05f}, {0.38f, 0.45f, 0.38f}, 0.55f, gold});
    // One factor for all three radii, so a tuft changes size but keeps its shape.
    for (auto& t : p.tufts) t.radii = t.radii * rng.Uniform(0.95f, 1.05f);
    return p;
}

// Bends a point about the base: more the higher it is, like a stem in the wind.
V3 Bend(V3 p, float angle, float height) {
    // Points below the ground count as height 0, so the foot of the trunk stays put.
    const float h = std::max(0.0f, p.y) / height;
    // Squared, so half way up the lean is a quarter of the angle. A positive angle leans towards
    // +x.
    const float a = angle * h * h;
    return {p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a), p.z};
}

TreeFrame Build(const Plan& plan, float g, float sway, std::uint32_t seed) {
    TreeFrame f;
    const float rise = 0.25f + 0.75f * Smooth(g * 1.2f);  // the whole tree is small at first
    for (const Limb& l : plan.limbs) {
        const float k = Grow(g, l.appear, std::min(1.0f, l.appear + 0.55f));
        if (k <= 0.01f) continue;
        // Both ends shrink with the whole tree, while k alone sets how far b has moved out from a.
        const V3 a = l.a * rise, b = (l.a + (l.b - l.a) * k) * rise;
        const float thick = rise * (0.5f + 0.5f * k);
        C4 tip = plan.barkTip;
        f.wood.Tube(a, b, l.ra * thick, l.rb * thick, 7, plan.bark, tip);
    }
    if (plan.birchMarks && g > 0.3f) {
        // Dark marks round the white trunk.
        Rng marks(seed + 7);
        for (int i = 0; i < 5; ++i) {
            const float y = (0.2f + 0.3f * float(i)) * rise;
            const float r = 0.145f * rise * (1 - 0.1f * float(i));
            const float y2 = y + marks.Uniform(0.04f, 0.08f);
            // A mark's thickness does not shrink with the tree, so while rise is below about 0.53
            // the top mark can pass this limit and is left out.
            if (y2 > 1.55f * rise) break;
            f.wood.Tube({0, y, 0}, {0, y2, 0}, r, r, 7, {0.2f, 0.19f, 0.18f, 1}, {0.2f, 0.19f, 0.18f, 1}, false);
        }
    }
    Rng rng(seed);
    for (const Tuft& t : plan.tufts) {
        const float k = Grow(g, t.appear, std::min(1.0f, t.appear + 0.4f));
        // Drawn before the skip below, so that a tuft gets the same lumps in every frame, however
        // many tufts before it are still hidden.
        Rng lumps(rng.Next());
        if (k <= 0.02f) continue;
        f.leaves.Blob(t.centre * rise, t.radii * (k * rise), 5, 0.12f, t.color, lumps, 0.3f);
    }
    if (sway != 0) {
        for (auto& p : f.wood.pos) p = Bend(p, sway, plan.height);
        for (auto& p : f.leaves.pos) p = Bend(p, sway, plan.height);
    }
    return f;
}

}  // namespace

const std::vector<Species>& TreeSpecies() {
    static const std::vector<Species> all = {{"oak", 11}, {"pine", 23}, {"birch", 37}};
    return all;
}

std::vector<TreeFrame> GrowTree(const Species& s) {
    Rng rng(s.seed);
    // Any name other than these two grows an oak.
    const Plan plan = s.name == "pine" ? Pine(rng) : s.name == "birch" ? Birch(rng) : Oak(rng);
    std::vector<TreeFrame> frames;
    // Growth runs from 1/12 to 1, so no frame is empty of growth and the last one is the full
    // upright tree.
    for (int i = 0; i < kGrowFrames; ++i) frames.push_back(Build(plan, float(i + 1) / kGrowFrames, 0, s.seed));
    // Played forwards then backwards: from upright to the furthest lean.
    for (int i = 0; i < kSwayFrames; ++i) frames.push_back(Build(plan, 1, -0.06f * float(i + 1) / kSwayFrames, s.seed));
    return frames;
}

}  // namespace art
