// The game manager through the headless host: hints by tutorial flag, building and rebuilding the
// level clone, the seed and leaf counts, and the two completion calls.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "host/runtime/Log.h"
#include "host/runtime/Time.h"
#include "persistence/SavedGame.h"

namespace grove {
namespace {
using test::LevelWorld;
using test::SeedOptions;
using Names = std::vector<std::string>;

// A level of `seeds` seeds that do not fall, each over its own ground, with the root off the origin
// so that the clone's placement shows.
std::unique_ptr<SceneObject> StillSeeds(int seeds) {
    auto root = std::make_unique<SceneObject>("Level");
    root->transform().SetPosition({5, 5, 0});
    for (int i = 0; i < seeds; ++i) {
        float x = float(i) * 3;
        // Seeds stand three units apart, each one unit above the centre of its ground: Seed2 is at
        // x = 6, over Ground2. With physics off they stay there until a test calls Land.
        root->AddChild(test::MakeSeed("Seed" + std::to_string(i), {{x, 1, 0}, /*physics=*/false}));
        root->AddChild(test::MakeGround("Ground" + std::to_string(i), {x, 0, 0}, {2, 1, 1}));
    }
    return root;
}

// Calls the seed's ground trigger directly, in place of a collision that a seed without physics
// would not produce. Both objects must already exist in the current clone.
void Land(LevelWorld& w, int i) {
    auto* seed = w.Find("Seed" + std::to_string(i))->GetComponent<Seed>();
    seed->OnTriggerGroud(w.Find("Ground" + std::to_string(i))->GetComponent<Ground>());
}

TEST(GameManager, HintsSwitchOnByThemselvesOnlyInTheFirstThreeLevelsUntilCompleted) {
    struct Case {
        int select;
        int completed;  // level index whose tutorial is already done, or -1
        bool hints;
    };
    // Only the flag of the chosen level matters: with level 1 chosen, a finished tutorial 0 leaves
    // hints on, while a finished tutorial 1 turns them off. Level 3 gets none even with no flag
    // set.
    const Case cases[] = {{0, -1, true}, {1, -1, true}, {2, -1, true}, {3, -1, false},
                          {1, 1, false}, {1, 0, true},  {0, 0, false}, {2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("select " + std::to_string(c.select) + ", completed " + std::to_string(c.completed));
        LevelWorld w;
        for (int i = 0; i < 4; ++i) w.AddLevel(StillSeeds(1));
        if (c.completed == 0) SavedGame::Shared().SetTutorial_1();
        if (c.completed == 1) SavedGame::Shared().SetTutorial_2();
        if (c.completed == 2) SavedGame::Shared().SetTutorial_3();
        w.host.Step();
        // Set beforehand so that a false result shows the selection switching hints off, not
        // merely leaving them off.
        w.help->EnableHelp(true);  // left on from an earlier level
        w.gm->SelectLevelOnMenu(c.select);
        EXPECT_EQ(w.help->GetEnableHelp(), c.hints);
        EXPECT_EQ(w.gm->SelectLevel, c.select);
    }
}

TEST(GameManager, BuildsTheCloneAtTheOriginAfterTheNextPhysicsStepWithCountsFromZero) {
    LevelWorld w;
    w.AddLevel(StillSeeds(1));
    w.AddLevel(StillSeeds(2));
    w.host.Step();
    w.gm->SetEnableGame(true);
    // Leftover values from an earlier level, so that the zeros below can only come from a reset.
    w.gm->countSeedsOnLevel = 7;
    w.gm->collectStars = 3;
    const std::int64_t steps = Time::physicsSteps();
    w.gm->SelectLevelOnMenu(1);
    EXPECT_FALSE(w.level()) << "the clone comes after the next physics step";
    ASSERT_TRUE(w.RunUntil([&] { return w.level() != nullptr; }));
    EXPECT_EQ(Time::physicsSteps(), steps + 1);
    EXPECT_EQ(w.level()->transform().position(), Vec3(0, 0, 0));
    // RunUntil stops as soon as the clone exists, before its seeds have had a frame, so the count
    // is still zero here. Each seed then adds itself, which gives 2 after the next step.
    EXPECT_EQ(w.gm->countSeedsOnLevel, 0);
    EXPECT_EQ(w.gm->collectStars, 0);
    w.host.Step();  // the seeds' first frames
    EXPECT_EQ(w.gm->countSeedsOnLevel, 2);
}

TEST(GameManager, TwoSeedsCompleteTheLevelOnceWithTheSecondCallTimeEndLevelLater) {
    LevelWorld w;
    w.AddLevel(StillSeeds(2));
    w.Play(0);
    ASSERT_EQ(w.gm->countSeedsOnLevel, 2);
    EXPECT_EQ(w.gm->TimeEndLevel, 10.0f);

    Land(w, 0);
    // A landed seed is not counted off in the same call, so the test gives it 1.1 seconds; the
    // count then goes from 2 to 1, and no completion is reported yet.
    w.host.RunFor(1.1);
    EXPECT_EQ(w.gm->countSeedsOnLevel, 1);
    EXPECT_TRUE(w.ui->calls.empty());

    // Completion comes before the last seed's tree: one tree (the first seed's) at that moment.
    std::size_t treesAtCompletion = 99;
    // The value 99 means not yet recorded, so only the first call stores the number of trees and
    // the later one cannot overwrite it.
    w.ui->onCall = [&](const std::string&) {
        if (treesAtCompletion == 99) treesAtCompletion = w.Trees().size();
    };
    Land(w, 1);
    ASSERT_TRUE(w.RunUntil([&] { return !w.ui->calls.empty(); }));
    EXPECT_EQ(w.gm->countSeedsOnLevel, 0);
    EXPECT_EQ(w.ui->Names(), Names{"CompleteLevelBeforeWait"});
    EXPECT_EQ(treesAtCompletion, 1u);
    w.host.Step();
    EXPECT_EQ(w.Trees().size(), 2u);

    ASSERT_TRUE(w.RunUntil([&] { return w.ui->calls.size() == 2; }, 11));
    EXPECT_EQ(w.ui->Names(), (Names{"CompleteLevelBeforeWait", "CompleteLevelAfterWait"}));
    // The wait can only end on a frame, so the gap may miss 10 seconds by up to one frame.
    EXPECT_NEAR(w.ui->calls[1].time - w.ui->calls[0].time, 10.0, w.host.delta() + 1e-6);
    // Longer than another full TimeEndLevel, so a repeated completion would have shown up by now.
    w.host.RunFor(12);
    EXPECT_EQ(w.ui->calls.size(), 2u);
}

TEST(GameManager, NothingCountsWhilePlayIsOffExceptSeedsCountingIn) {
    LevelWorld w;
    w.AddLevel(StillSeeds(1));
    w.Play(0);
    w.gm->SetEnableGame(false);
    w.gm->AddCountSeed();
    w.gm->CollectStar();
    w.gm->CompleteSeed();
    w.gm->CompleteSeed();
    // One seed from the level plus the one added by hand makes 2. Had the two CompleteSeed calls
    // counted, this would be 0 and the level would have completed.
    EXPECT_EQ(w.gm->countSeedsOnLevel, 2);
    EXPECT_EQ(w.gm->GetCollectStarOnLevel(), 0);
    w.host.RunFor(11);
    EXPECT_TRUE(w.ui->calls.empty());
}

// The first call comes at once, play stops 1 second later, and the wait would have ended at 2
// seconds. The last check is at 4 seconds, well past that point.
TEST(GameManager, PlayStoppedDuringTheWaitDropsTheSecondCall) {
    LevelWorld w;
    w.AddLevel(StillSeeds(1));
    w.Play(0);
    w.gm->TimeEndLevel = 2;
    w.gm->CompleteSeed();
    EXPECT_EQ(w.ui->Names(), Names{"CompleteLevelBeforeWait"});
    w.host.RunFor(1);
    w.gm->SetEnableGame(false);  // the player went home
    w.host.RunFor(3);
    EXPECT_EQ(w.ui->Names(), Names{"CompleteLevelBeforeWait"});
}

TEST(GameManager, RestartRebuildsTheSameLevelAndKeepsTheHintFlag) {
    LevelWorld w;
    w.AddLevel(StillSeeds(1));
    w.AddLevel(StillSeeds(2));
    SceneObject* first = w.Play(1);
    // A Ref goes empty once its object is freed, so it can follow the old clone through its
    // removal; the bare pointer is only compared, to tell the new clone from the old.
    Ref<SceneObject> old = first;
    w.gm->CollectStar();
    w.help->EnableHelp(true);  // unlocked by a video

    w.gm->RestartLevel();
    // The old clone is marked as destroyed within the call itself but can still be reached; it is
    // freed by the time the new one stands.
    EXPECT_TRUE(old->IsDestroyed());
    ASSERT_TRUE(w.RunUntil([&] { return w.level() != nullptr && w.level() != first; }));
    EXPECT_FALSE(old);
    EXPECT_EQ(w.gm->collectStars, 0);
    w.host.Step();
    // Two seeds show that the rebuild used the second level again, since the first has only one.
    EXPECT_EQ(w.gm->countSeedsOnLevel, 2);
    EXPECT_EQ(w.gm->SelectLevel, 1);
    EXPECT_TRUE(w.help->GetEnableHelp());
}

TEST(GameManager, DestroyLevelRemovesTheCloneAndIsHarmlessWithoutOne) {
    LevelWorld w;
    w.AddLevel(StillSeeds(1));
    w.host.Step();
    w.gm->DestroyLevel();
    w.host.Step();
    EXPECT_FALSE(w.level());

    Ref<SceneObject> level = w.Play(0);
    w.gm->DestroyLevel();
    // The manager lets go of the clone at once, while the object itself is gone only after the
    // next frame. The final call repeats the removal with nothing left to remove.
    EXPECT_FALSE(w.gm->currentLevel);
    w.host.Step();
    EXPECT_FALSE(level);
    w.gm->DestroyLevel();
}

TEST(GameManager, AnEmptyLevelSlotIsLoggedAndBuildsNothing) {
    LevelWorld w;
    w.AddLevel(StillSeeds(1));
    w.gm->Levels.push_back(nullptr);
    w.host.Step();
    Log::StartCapture();
    w.gm->SelectLevelOnMenu(1);
    // Runs past the physics step after which a clone would have been built, so its absence is not
    // just a matter of checking too soon.
    w.host.RunFor(0.1);
    auto lines = Log::StopCapture();
    EXPECT_FALSE(w.level());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].subsystem, "LEVEL");
}

}  // namespace
}  // namespace grove
