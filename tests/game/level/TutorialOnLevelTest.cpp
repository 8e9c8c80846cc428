// Tap prompts through the hint system's accepted removals: stage by stage, not when the tutorial
// is done or belongs to no prompted level, unchanged by a refused tap.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "level/OnTouchObject.h"
#include "level/TutorialOnLevel.h"
#include "persistence/SavedGame.h"

namespace grove {
namespace {
using test::BlockOptions;
using test::LevelWorld;
using test::Tap;

// Three blocks (solution steps 0, 1, 2) and prompts "First", "Second" and "Both" (in both lists).
std::unique_ptr<SceneObject> Prompted(int levelNum) {
    auto root = std::make_unique<SceneObject>("Level");
    auto* tutorial = root->AddComponent<TutorialOnLevel>();
    tutorial->LevelNum = levelNum;
    for (int i = 0; i < 3; ++i) {
        BlockOptions b;
        b.position = {float(i) * 2, 3, 0};
        b.solution = true;
        b.step = i;
        root->AddChild(test::MakeBlock("B" + std::to_string(i), b));
    }
    SceneObject* first = root->AddChild(std::make_unique<SceneObject>("First"));
    SceneObject* second = root->AddChild(std::make_unique<SceneObject>("Second"));
    SceneObject* both = root->AddChild(std::make_unique<SceneObject>("Both"));
    tutorial->Tap1 = {first, both};
    tutorial->Tap2 = {second, both};
    root->AddChild(test::MakeSeed("Seed", {{20, 1, 0}, false}));
    return root;
}

std::string Shown(LevelWorld& w) {
    std::string out;
    for (const char* name : {"First", "Second", "Both"})
        if (w.Find(name)->activeSelf()) out += std::string(out.empty() ? "" : "+") + name;
    return out.empty() ? "none" : out;
}

TEST(TutorialOnLevel, StagesFollowAcceptedRemovalsWhileTheTutorialIsDue) {
    // The first level opens with hints on by itself; the same template placed later has them off,
    // and then every tap is accepted, in any order.
    struct Case {
        int index;
        std::vector<int> taps;
    };
    for (const Case& c : {Case{0, {0, 1, 2}}, Case{4, {2, 0, 1}}}) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        LevelWorld w;
        w.AddLevel(Prompted(0), c.index);
        w.Play(c.index);
        EXPECT_EQ(w.help->GetEnableHelp(), c.index == 0);
        w.host.Step();
        EXPECT_EQ(Shown(w), "First+Both");
        Tap(w.Find("B" + std::to_string(c.taps[0])));
        EXPECT_EQ(Shown(w), "Second+Both");
        Tap(w.Find("B" + std::to_string(c.taps[1])));
        EXPECT_EQ(Shown(w), "none");
        Tap(w.Find("B" + std::to_string(c.taps[2])));
        EXPECT_EQ(Shown(w), "none");
        EXPECT_EQ(w.help->GetCountRemovedBlocks(), 3);
    }
}

TEST(TutorialOnLevel, ARefusedTapLeavesThePromptsAsTheyAre) {
    LevelWorld w;
    w.AddLevel(Prompted(1));
    w.host.Step();
    w.help->EnableHelp(true);
    w.Play(0);
    w.host.Step();
    Tap(w.Find("B2"));  // a later step: refused
    EXPECT_EQ(Shown(w), "First+Both");
    Tap(w.Find("B0"));
    EXPECT_EQ(Shown(w), "Second+Both");
}

TEST(TutorialOnLevel, NoPromptsWhenTheTutorialIsNotDue) {
    struct Case {
        int levelNum;
        bool completed;  // the level's own tutorial flag was set
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE("LevelNum " + std::to_string(c.levelNum));
        LevelWorld w;
        if (c.completed && c.levelNum == 0) SavedGame::Shared().SetTutorial_1();
        if (c.completed && c.levelNum == 1) SavedGame::Shared().SetTutorial_2();
        w.AddLevel(Prompted(c.levelNum));
        w.Play(0);
        EXPECT_EQ(w.level()->GetComponent<TutorialOnLevel>()->counter, 100);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(w), "none");
            Tap(w.Find("B" + std::to_string(i)));
        }
        EXPECT_EQ(Shown(w), "none");
    }
}

}  // namespace
}  // namespace grove
