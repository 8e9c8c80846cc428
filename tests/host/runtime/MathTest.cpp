// Rotations as three angles: the convention of Quat (z, then x, then y, about fixed axes) read
// back in [0, 360), and the vector helpers the game's formulas lean on.
#include <gtest/gtest.h>

#include "host/runtime/Math.h"

namespace grove {
namespace {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quat, AnglesRoundTripAndWrapInto0To360) {
    struct { Vec3 in, out; } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, -90}, {0, 0, 270}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 370, 0}, {0, 10, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 200, 300}, {10, 200, 300}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectVec(Quat::Euler(c.in).EulerAngles(), c.out);
    }
}

TEST(Quat, OrderIsZThenXThenYAboutFixedAxes) {
    Quat q = Quat::Euler(90, 90, 0);  // x 90 first, then y 90
    // The x axis turns 90 about X (unchanged), then 90 about Y: ends at -Z.
    ExpectVec(q * Vec3{1, 0, 0}, {0, 0, -1});
    Quat r = Quat::Euler(0, 90, 90);  // z 90 first: X goes to Y; then y 90 keeps Y.
    ExpectVec(r * Vec3{1, 0, 0}, {0, 1, 0});
}

TEST(Quat, GimbalLockReadsBackAnEquivalentRotation) {
    struct { Vec3 in; float x; } cases[] = {{{90, 30, 20}, 90}, {{-90, 30, 20}, 270}, {{270, 0, 45}, 270}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Quat q = Quat::Euler(c.in);
        Vec3 angles = q.EulerAngles();
        EXPECT_NEAR(angles.x, c.x, 1e-2f);
        Quat back = Quat::Euler(angles);
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectVec(back * v, q * v, 1e-3f);
    }
}

TEST(Quat, AngleAxisAndInverse) {
    Quat q = Quat::AngleAxis(90, {0, 0, 1});
    ExpectVec(q * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectVec(q.Inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3});
}

TEST(Vec, DistanceLerpAndNormalizeOfZero) {
    EXPECT_FLOAT_EQ(Vec3::Distance({0, 0, 0}, {3, 4, 0}), 5);
    ExpectVec(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3});
    ExpectVec(Vec3{}.Normalized(), {0, 0, 0});
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10) << "Lerp clamps t";
    EXPECT_FLOAT_EQ(Mathf::Repeat360(-1), 359);
}

}  // namespace
}  // namespace grove
