// The grown tree's frame sequence: growing, swaying, looping or stopping, at most one step a frame,
// and trees with too few frames for their sway (or none) that stay inside their children.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "host/render/MeshRenderer.h"
#include "level/TreeSequence.h"

namespace grove {
namespace {

struct Case {
    const char* name;
    int frames;
    int wind;
    bool repeat;
    std::vector<int> shown;  // the visible frame after each step, one step a frame
};

int Visible(SceneObject* tree) {
    int visible = -1;
    for (std::size_t f = 0; f < tree->children().size(); ++f)
        if (tree->children()[f]->activeSelf()) {
            EXPECT_EQ(visible, -1) << "two frames visible at once";
            visible = int(f);
        }
    return visible;
}

// Frames shown, one entry per rendered frame, from the first step on; -1 when none is visible.
// With no StartDelay the first step comes in the third frame: the first-frame hook starts the
// delay, whose routine ends in the second frame after that frame's hook has run.
std::vector<int> Play(test::LevelWorld& w, SceneObject* tree, int count) {
    w.host.Step(2);
    EXPECT_EQ(Visible(tree), -1);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        w.host.Step();
        out.push_back(Visible(tree));
    }
    return out;
}

TEST(TreeSequence, FramesFollowTheSwayLoopOrStopRule) {
    const Case cases[] = {
        {"6 frames, WindCount 2", 6, 2, false, {0, 1, 2, 3, 4, 5, 4, 3, 4, 5, 4, 3, 4, 5}},
        {"6 frames, WindCount 3", 6, 3, false, {0, 1, 2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 4, 3, 2}},
        {"WindCount 1 sways as 2", 6, 1, false, {0, 1, 2, 3, 4, 5, 4, 3, 4, 5, 4, 3}},
        {"WindCount 0 stops on the last frame", 4, 0, false, {0, 1, 2, 3, 3, 3, 3}},
        {"WindCount 0 with Repeat loops", 3, 0, true, {0, 1, 2, 0, 1, 2, 0}},
        {"Repeat is ignored while swaying", 4, 2, true, {0, 1, 2, 3, 2, 1, 2, 3}},
        // Too few frames for the sway: it turns at frame 0 instead of reaching below it.
        {"3 frames, WindCount 10", 3, 10, false, {0, 1, 2, 1, 0, 1, 2, 1, 0}},
        {"1 frame, WindCount 10", 1, 10, false, {0, 0, 0, 0}},
        {"no frames", 0, 10, false, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LevelWorld w;
        auto tpl = test::MakeTree(c.frames);
        auto* seq = tpl->root().GetComponent<TreeSequence>();
        seq->WindCount = c.wind;
        seq->Repeat = c.repeat;
        seq->TimeFrame = w.host.delta();  // one step every frame
        SceneObject* tree = w.host.scene().Instantiate(*tpl);
        EXPECT_EQ(Play(w, tree, int(c.shown.size())), c.shown);
    }
}

TEST(TreeSequence, StartsAfterItsDelayWithEveryFrameSharingTheTwoMaterials) {
    test::LevelWorld w(0.1f);
    auto tpl = test::MakeTree(3);
    auto* seq = tpl->root().GetComponent<TreeSequence>();
    seq->StartDelay = 0.5f;
    seq->TimeFrame = 0.2f;
    seq->WoodMaterial = MaterialRef(std::make_shared<Material>("Wood"));
    seq->LeafMaterial = MaterialRef(std::make_shared<Material>("Leaf"));
    SceneObject* tree = w.host.scene().Instantiate(*tpl);

    // 0.1 s frames: hidden through the delay, then a step every second frame.
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        w.host.Step();
        shown.push_back(Visible(tree));
    }
    EXPECT_EQ(shown, (std::vector<int>{-1, -1, -1, -1, -1, -1, 0, 0, 1, 1}));
    for (auto& frame : tree->children()) {
        EXPECT_EQ(frame->Find("Wood")->GetComponent<MeshRenderer>()->sharedMaterial.ptr, seq->WoodMaterial.ptr);
        EXPECT_EQ(frame->Find("Leaves")->GetComponent<MeshRenderer>()->sharedMaterial.ptr, seq->LeafMaterial.ptr);
    }
}

TEST(TreeSequence, AFrameTimeShorterThanTheFrameSlowsToOneStepAFrame) {
    test::LevelWorld w;
    auto tpl = test::MakeTree(5);
    auto* seq = tpl->root().GetComponent<TreeSequence>();
    seq->WindCount = 0;
    seq->TimeFrame = 0.001f;
    SceneObject* tree = w.host.scene().Instantiate(*tpl);
    EXPECT_EQ(Play(w, tree, 6), (std::vector<int>{0, 1, 2, 3, 4, 4}));
}

}  // namespace
}  // namespace grove
