// The level in play, from the game manager, and the hint system's state. Each is null while its
// component is not in the scene.
#include "automation/ObjectPath.h"
#include "automation/StateDump.h"
#include "flow/GameManager.h"
#include "level/Block.h"
#include "level/Help.h"
#include "level/Seed.h"
#include "level/Star.h"

namespace grove {
namespace {

Json PathOf(const SceneObject* o) { return o ? Json(ObjectPath::Of(*o)) : Json(nullptr); }

template <class T>
int ShownUnder(const SceneObject* root) {
    if (!root) return 0;
    int n = 0;
    for (T* t : root->GetComponentsInChildren<T>())
        if (t->gameObject().activeInHierarchy() && !t->IsDestroyed()) ++n;
    return n;
}

Json Level() {
    const GameManager* gm = GameManager::Shared();
    if (!gm) return nullptr;
    const SceneObject* level = gm->currentLevel.get();
    // A removed block takes no more taps (its picture is hidden once it has dissolved); leaves go
    // when collected, seeds when their tree has grown.
    int blocksLeft = 0;
    if (level)
        for (Block* b : level->GetComponentsInChildren<Block>())
            if (b->onTouchEnable && !b->IsDestroyed()) ++blocksLeft;
    return {{"enabled", gm->enable_game},
            {"selected", gm->SelectLevel},
            {"count", gm->Levels.size()},
            {"open", PathOf(level)},
            {"seedsToLand", gm->countSeedsOnLevel},
            {"leavesCollected", gm->collectStars},
            {"blocksLeft", blocksLeft},
            {"leavesShown", ShownUnder<Star>(level)},
            {"seedsShown", ShownUnder<Seed>(level)}};
}

Json Hints() {
    const Help* help = Help::Shared();
    if (!help) return nullptr;
    const SceneObject* hand = help->Hand.get();
    return {{"enabled", help->enableHelp},
            {"step", help->helpStep},
            {"block", PathOf(help->currentHelpBlock.get())},
            {"removed", help->countRemoveBlock},
            {"handShown", hand != nullptr && hand->activeInHierarchy()}};
}

}  // namespace
}  // namespace grove

GROVE_DUMP_SECTION(level, grove::StateDump::Needs::RunningApp, [](const grove::StateDump::Context&) { return grove::Level(); })
GROVE_DUMP_SECTION(hints, grove::StateDump::Needs::RunningApp, [](const grove::StateDump::Context&) { return grove::Hints(); })
