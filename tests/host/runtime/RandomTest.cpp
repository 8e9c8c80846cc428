// Random::Range: every whole number of the range comes up about equally often, never one outside
// it; a seed repeats its sequence.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "host/runtime/Random.h"

namespace grove {
namespace {

// Seeds the static generator, draws many numbers and checks them by counting, by comparing with
// the bounds or by repeating a seed. InitState replaces the state that later Range calls draw
// from, so a test that needs a known sequence must seed first.
TEST(Random, RangeCoversItsValuesEvenlyAndNeverItsEnd) {
    Random::InitState(7);
    struct Case {
        int min, maxExclusive;
    } cases[] = {{0, 3}, {-2, 2}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.maxExclusive);
        std::map<int, int> counts;
        const int draws = 30000;
        for (int i = 0; i < draws; ++i) ++counts[Random::Range(c.min, c.maxExclusive)];
        const int n = c.maxExclusive - c.min;
        // The count of distinct values, together with the lowest and highest below, proves that no
        // stray value appeared. It is an ASSERT because begin() and rbegin() must not be read on
        // an empty map.
        ASSERT_EQ(int(counts.size()), n);
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.maxExclusive - 1);
        // The margin is a twentieth of the expected count: 0..3 gives 10000 plus or minus 500.
        for (auto [value, count] : counts) EXPECT_NEAR(count, draws / n, draws / n / 20) << value;
    }
}

TEST(Random, EmptyAndExtremeRanges) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    for (int i = 0; i < 1000; ++i) {
        // This range is wider than an int can hold, so its width cannot be worked out in int
        // arithmetic.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LT(f, 1.0f);
    }
}

TEST(Random, SeedRepeatsItsSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

}  // namespace
}  // namespace grove
