// Curve evaluation: straight-line defaults, Hermite tangents, clamping, single keys.
#include <gtest/gtest.h>

#include "host/runtime/Curve.h"

namespace grove {
namespace {

// Evaluates curves built from keys and compares the values with ones worked out by hand. A key
// lists its time, its value, the slope coming in and the slope going out, and two neighbouring
// keys with their facing slopes shape the segment between them.
TEST(Curve, StraightLineIsExactAtKeysAndLinearBetween) {
    Curve line = Curve::Linear(0, 0, 1, 1);
    struct { float t, v; } cases[] = {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {1, 1}};
    for (auto c : cases) EXPECT_NEAR(line.Evaluate(c.t), c.v, 1e-6f) << "t=" << c.t;
    EXPECT_FLOAT_EQ(line.Length(), 1.0f);
    Curve down = Curve::Linear(0, 2, 4, -2);
    // From 2 to -2 over 4 s the slope is -1, so one second in the value is 1.
    EXPECT_NEAR(down.Evaluate(1), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(down.Length(), 4.0f);
}

TEST(Curve, ClampsBeforeTheFirstAndAfterTheLastKey) {
    Curve c({{0.5f, 3, 0, 0}, {2, 7, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 7);
    EXPECT_FLOAT_EQ(c.Evaluate(100), 7);
    // The length is the last key's time, 2, not the 1.5 between the keys.
    EXPECT_FLOAT_EQ(c.Length(), 2);
}

TEST(Curve, FlatTangentsEaseInAndOut) {
    Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);  // symmetric
    // With flat ends the Hermite curve from 0 to 1 is 3t² - 2t³: 0.028 at 0.1 and 0.972 at 0.9.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);           // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);           // slow end
}

TEST(Curve, TangentsShapeTheSegment) {
    // Value 0 at both ends with an outgoing slope of 4: the Hermite bump peaks inside.
    Curve bump({{0, 0, 0, 4}, {1, 0, 0, 0}});
    // The bracket is 0.125, so the value is 0.5.
    EXPECT_NEAR(bump.Evaluate(0.5f), 4 * (0.125f - 0.5f + 0.5f), 1e-6f);  // h10(0.5) * dt * m0
    EXPECT_GT(bump.Evaluate(0.25f), 0);
}

TEST(Curve, OneKeyAndNoKeys) {
    Curve one({{0.3f, 5, 1, 1}});
    EXPECT_FLOAT_EQ(one.Evaluate(0), 5);
    EXPECT_FLOAT_EQ(one.Evaluate(9), 5);
    EXPECT_FLOAT_EQ(one.Length(), 0.3f);
    Curve none;
    EXPECT_FLOAT_EQ(none.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(none.Length(), 0);
}

TEST(Curve, KeysAreSortedByTime) {
    // Given out of order on purpose.
    Curve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
}

TEST(Curve, InfiniteTangentHoldsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope cannot go through the Hermite sum, so the segment holds its left value, 1,
    // until the next key's time is reached.
    Curve step({{0, 1, 0, inf}, {1, 2, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 2);
}

}  // namespace
}  // namespace grove
