// World and parent-relative placement, and re-parenting that keeps or resets the world placement.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

// Places a child under a moved, turned and scaled parent and checks its world values, what
// re-parenting keeps, and how children and paths are looked up. Vectors are compared within a
// small margin because rotation leaves rounding errors. The fixture sets the same parent and child
// for each of its tests, so the expected numbers all follow from those four settings. The path
// test stands apart and builds its own roots.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    HeadlessHost host;
    // These initialisers use host, so host has to be declared above them.
    SceneObject* parent = host.scene().CreateObject("P");
    SceneObject* child = host.scene().CreateObject("C", parent);
    void SetUp() override {
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalEulerAngles({0, 0, 90});
        parent->transform().SetLocalScale({2, 2, 2});
        child->transform().SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTest, WorldPlacementGoesThroughParents) {
    // Step by step, {1, 0, 0} scales to {2, 0, 0}, turns to {0, 2, 0}, and moves by the parent's
    // {10, 0, 0} to {10, 2, 0}.
    ExpectVec(child->transform().position(), {10, 2, 0});  // scaled by 2, turned 90 about z
    ExpectVec(child->transform().lossyScale(), {2, 2, 2});
    ExpectVec(child->transform().eulerAngles(), {0, 0, 90});
    child->transform().SetPosition({10, 4, 0});
    // Setting a world position works backwards: {10, 4, 0} less the parent's place is {0, 4, 0},
    // turned back is {4, 0, 0}, and halved is {2, 0, 0}.
    ExpectVec(child->transform().localPosition(), {2, 0, 0});
    // Going out and back with three different coordinates would show a wrong order of scale, turn
    // and move.
    ExpectVec(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({3, -1, 2})), {3, -1, 2});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementWhenAsked) {
    child->transform().SetParent(nullptr, /*worldPositionStays=*/true);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectVec(child->transform().position(), {10, 2, 0});
    // With no parent, the local values must take over what the parent gave before, here its scale
    // of 2 and its turn of 90.
    ExpectVec(child->transform().localScale(), {2, 2, 2});
    ExpectVec(child->transform().eulerAngles(), {0, 0, 90});
    EXPECT_EQ(host.scene().Find("C"), child);
}

TEST_F(TransformTest, ReparentKeepsLocalValuesOtherwise) {
    SceneObject* other = host.scene().CreateObject("O");
    other->transform().SetLocalPosition({0, 5, 0});
    child->transform().SetParent(&other->transform(), /*worldPositionStays=*/false);
    ExpectVec(child->transform().localPosition(), {1, 0, 0});
    // The local {1, 0, 0} is kept and now counts from {0, 5, 0}, so the child moves in the world
    // from {10, 2, 0} to {1, 5, 0}.
    ExpectVec(child->transform().position(), {1, 5, 0});
    EXPECT_EQ(parent->children().size(), 0u);
    EXPECT_EQ(host.scene().Find("O/C"), child);
}

TEST_F(TransformTest, ReparentUnderAHiddenObjectHidesInHierarchy) {
    SceneObject* hidden = host.scene().CreateObject("H");
    hidden->SetActive(false);
    child->transform().SetParent(&hidden->transform());
    EXPECT_TRUE(child->activeSelf());
    // Re-parenting leaves the child's own flag on; the hidden parent alone takes it out of the
    // hierarchy.
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    SceneObject* b = host.scene().CreateObject("B", parent);
    SceneObject* c = host.scene().CreateObject("C2", parent);
    // The fixture's child sits at index 0 and new ones are added behind it. This is an ASSERT
    // because GetChild(1) and GetChild(2) rely on the count.
    ASSERT_EQ(parent->transform().childCount(), 3u);
    EXPECT_EQ(&parent->transform().GetChild(1).gameObject(), b);
    EXPECT_EQ(&parent->transform().GetChild(2).gameObject(), c);
    EXPECT_EQ(parent->Find("C2"), c);
    EXPECT_EQ(c->Path(), "P/C2");
}

TEST(Find, APathTriesEverySiblingOfTheSameName) {
    HeadlessHost host;
    SceneObject* first = host.scene().CreateObject("Level");
    SceneObject* second = host.scene().CreateObject("Level");
    SceneObject* inner = host.scene().CreateObject("Box", host.scene().CreateObject("Row", second));
    // The first Level also gets a Row, so the search goes two segments down the wrong branch and
    // has to come back to try the second Level.
    host.scene().CreateObject("Row", first);
    EXPECT_EQ(host.scene().Find("Level"), first);
    EXPECT_EQ(host.scene().Find("Level/Row/Box"), inner) << "the first root and its Row have no Box";
    EXPECT_EQ(host.scene().Find("/Level//Row/Box/"), inner) << "empty segments are skipped";
    EXPECT_EQ(host.scene().Find("Level/Row/Nothing"), nullptr);
    // No step follows: the mark alone is enough to hide the object from a path, before it is
    // removed.
    host.scene().Destroy(second);
    EXPECT_EQ(host.scene().Find("Level/Row/Box"), nullptr) << "a path does not go through what is going";
}

}  // namespace
}  // namespace grove
