/*
 * Draws all numbers from one process-wide PCG32 stream, seeded from the system on first use. Each
 * draw advances it, so a seeded run repeats only if the calls come in the same order.
 */
#include "host/runtime/Random.h"

#include <random>

namespace grove {
namespace {

// PCG32 (O'Neill): small, fast, and the same stream everywhere, unlike the standard distributions
// whose results differ between library implementations.
struct Pcg32 {
    std::uint64_t state = 0;
    std::uint64_t inc = 1;

    void Seed(std::uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // A right rotation; the mask keeps the left shift below 32 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Unbiased value below `bound` (Lemire's multiply-and-reject).
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t m = std::uint64_t(Next()) * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            // This is 2^32 mod bound in 32-bit arithmetic. For bound 6 it is 4, so low values 0 to
            // 3 are redrawn.
            std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = std::uint64_t(Next()) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32u);
    }
};

Pcg32& Generator() {
    static Pcg32 generator = [] {
        Pcg32 g;
        std::random_device device;
        g.Seed((std::uint64_t(device()) << 32u) | device());
        return g;
    }();
    return generator;
}

}  // namespace

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracts in 64 bits because a span such as -2000000000 to 2000000000 overflows int.
    auto span = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - min);
    return static_cast<int>(std::int64_t(min) + Generator().Below(span));
}

// Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Random::value() { return float(Generator().Next() >> 8u) / float(1u << 24u); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }

}  // namespace grove
