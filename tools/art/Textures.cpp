/*
 * Computes four square textures pixel by pixel and returns them keyed by file name. Randomness
 * comes from hashing coordinates with fixed seeds, so there is no generator state and each run
 * gives the same pictures. Hash feeds Rand, Rand feeds the lattice of Noise, and Fbm sums Noise at
 * several scales; the painters turn these values into a brightness that mostly scales one base
 * colour. Wrapped lattices and whole numbers of sine cycles let patterns meet when a texture
 * repeats.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {
namespace {

constexpr int kSize = 256;

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, which the mixing depends on; signed overflow would be
    // undefined.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Uses 24 bits because a float holds such integers exactly. Both 0 and 1 can occur.
float Rand(int x, int y, std::uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF); }

// Value noise that repeats every `period` lattice cells, so that the texture tiles.
float Noise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    // The second modulo handles negative cells, where % gives a negative result: -1 with period 8
    // becomes 7.
    auto at = [&](int i, int j) { return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    // This curve is flat at 0 and 1, so neighbouring cells join without a visible crease.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
float Fbm(float u, float v, int period, std::uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Frequency and period double together, so each octave still wraps at u = 1. Dividing by
        // norm, 0.9375 for four octaves, brings the sum back to 0..1.
        sum += amp * Noise(u * float(period), v * float(period), period, seed + std::uint32_t(o));
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

Rgba Mul(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

Picture Stone() {
    Picture p(kSize, kSize);
    const int cells = 5;
    struct Site {
        float x, y, tone;
    };
    std::vector<Site> sites;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            sites.push_back({(float(i) + 0.15f + 0.7f * Rand(i, j, 1)) / cells, (float(j) + 0.15f + 0.7f * Rand(i, j, 2)) / cells,
                             Rand(i, j, 3)});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            float d1 = 9, d2 = 9;
            float tone = 0;
            for (const Site& s : sites)
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) {
                        const float dx = u - (s.x + float(ox)), dy = v - (s.y + float(oy));
                        const float d = std::sqrt(dx * dx + dy * dy);
                        // The old nearest site becomes the second nearest; d2 - d1 is then 0
                        // exactly halfway between two sites. The offsets of -1 to 1 let sites
                        // reach across the picture's edges.
                        if (d < d1) {
                            d2 = d1;
                            d1 = d;
                            tone = s.tone;
                        } else if (d < d2) {
                            d2 = d;
                        }
                    }
            // Reaches 1 once the two distances differ by 3 pixels.
            const float crack = std::clamp((d2 - d1) * kSize / 3.0f, 0.0f, 1.0f);  // 0 on the seams
            const float grain = Fbm(u, v, 8, 10);
            const float k = (0.5f + 0.14f * tone + 0.22f * (grain - 0.5f)) * (0.35f + 0.65f * crack) +
                            0.06f * std::clamp(1 - d1 * 9, 0.0f, 1.0f);  // worn, lighter middles
            p.Set(x, y, Mul({0.9f, 0.92f, 0.98f, 1}, k));
        }
    return p;
}

Picture Sand() {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            const float drift = Fbm(u, v, 2, 20, 3);
            const float layers = 0.5f + 0.5f * std::sin((v * 6 + drift * 1.6f) * 6.2831853f);
            const float grain = Rand(x, y, 21);
            float k = 0.86f + 0.05f * layers + 0.08f * (Fbm(u, v, 16, 22, 2) - 0.5f);
            // Touches about 7% of the pixels, darker the higher the value: 0.965 takes off 0.08.
            if (grain > 0.93f) k -= 0.16f * (grain - 0.93f) / 0.07f;  // dark grains
            else if (grain < 0.05f) k += 0.06f;
            p.Set(x, y, Mul({1.0f, 0.9f, 0.66f, 1}, k));
        }
    return p;
}

Picture Wood() {
    Picture p(kSize, kSize);
    const int boards = 4, rows = kSize / boards;
    for (int y = 0; y < kSize; ++y) {
        const int board = y / rows, in = y % rows;
        const float seam = float(int(Rand(board, 0, 30) * kSize));  // where this board's ends meet
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            const float warp = Fbm(u, v * 4, 2, 31 + std::uint32_t(board), 3);
            const float grain = 0.5f + 0.5f * std::sin((v * 22 + warp * 3) * 6.2831853f);
            const float fine = Noise(u * 64, v * 4, 64, 33);
            float k = 0.5f + 0.06f * Rand(board, 1, 34) + 0.1f * grain * grain + 0.06f * (fine - 0.5f);
            // A board is a quarter of the picture high, so 0.25 puts kdy in the same units as kdx
            // and keeps the knot round.
            const float kdx = (u - (0.25f + 0.5f * Rand(board, 2, 35))), kdy = (float(in) / rows - 0.5f) * 0.25f;
            const float knot = std::exp(-(kdx * kdx + kdy * kdy) * 900);
            k -= 0.18f * knot;
            if (in < 2 || in >= rows - 1) k *= 0.45f;  // the gap between boards
            const float sx = std::fabs(float(x) - seam);
            // Distance around the wrap: a seam at column 0 also darkens columns 1 and 255.
            if (std::min(sx, float(kSize) - sx) < 1.5f) k *= 0.55f;
            p.Set(x, y, Mul({1.0f, 0.66f, 0.38f, 1}, k));
        }
    }
    return p;
}

Picture GroundGrain() {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            float k = 0.9f + 0.12f * (Fbm(u, v, 8, 40) - 0.5f);
            const float pebble = Noise(u * 24, v * 24, 24, 41);
            if (pebble > 0.78f) k += 0.05f;
            if (Rand(x, y, 42) > 0.96f) k -= 0.1f;
            // Equal channels leave the grain without a tint.
            p.Set(x, y, {k, k, k, 1});
        }
    return p;
}

}  // namespace

// Nothing is cached, so each call computes the textures again.
std::map<std::string, Picture> Textures() {
    std::map<std::string, Picture> all;
    all.emplace("stone.png", Stone());
    all.emplace("sand.png", Sand());
    all.emplace("wood.png", Wood());
    all.emplace("ground.png", GroundGrain());
    return all;
}

}  // namespace art
