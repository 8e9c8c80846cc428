// The level's sound requests reach the sound manager: each block type its own removal sound, and
// a falling seed the leaf, landing and tree sounds.
#include <gtest/gtest.h>

#include "game/audio/SoundFixture.h"
#include "game/level/LevelKit.h"
#include "level/OnTouchObject.h"

namespace grove {
namespace {

class LevelSounds : public test::SoundFixture {};

TEST_F(LevelSounds, EachBlockTypePlaysOnlyItsOwnRemovalSound) {
    StartManager();
    struct Case {
        Block::TypeSound type;
        const char* clip;
    };
    const Case cases[] = {{Block::TypeSound::Stone, "stone"}, {Block::TypeSound::Sand, "sand"}, {Block::TypeSound::Wood, "wood"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        SceneObject* block = host->scene().Adopt(test::MakeBlock("Block", {}));
        block->GetComponent<Block>()->_TypeSound = c.type;
        // The block subscribes to its touch events in its first frame; a Tap before that would
        // reach no handler.
        host->Step();
        // Plays add up over the loop. The sum growing by one shows that a single sound played, and
        // the clip's own count of 1 shows which: for sand the sum goes from 1 to 2.
        const std::size_t before = Plays("stone").size() + Plays("sand").size() + Plays("wood").size();
        test::Tap(block);
        EXPECT_EQ(Plays("stone").size() + Plays("sand").size() + Plays("wood").size(), before + 1);
        EXPECT_EQ(Plays(c.clip).size(), 1u);
    }
}

TEST_F(LevelSounds, AFallingSeedSoundsItsLeafItsLandingAndItsTree) {
    StartManager();
    SceneObject* managers = host->scene().CreateObject("Managers");
    auto* gm = managers->AddComponent<GameManager>();
    host->Step();
    // Play has to be on, or the seed would freeze on landing without its effects.
    gm->SetEnableGame(true);
    // Seed, leaf and ground share x = 0, so the seed falls from y = 3 through the leaf at 1.5
    // before it reaches the ground.
    host->scene().Adopt(test::MakeSeed("Seed", {{0, 3, 0}}));
    host->scene().Adopt(test::MakeLeaf("Leaf", {0, 1.5f, 0}));
    host->scene().Adopt(test::MakeGround("Ground", {0, 0, 0}, {4, 1, 1}));
    ASSERT_TRUE(host->RunUntil([&] { return !Plays("seed").empty(); }, 3));
    EXPECT_EQ(Plays("leaf").size(), 1u);
    EXPECT_TRUE(Plays("tree").empty()) << "the tree grows TimeEndAnimation after the landing";
    // Just over the default timeEndAnimation of 1 s.
    host->RunFor(1.1);
    EXPECT_EQ(Plays("tree").size(), 1u);
    EXPECT_EQ(Plays("seed").size(), 1u);
}

}  // namespace
}  // namespace grove
