/*
 * Drives the hints from one step counter. CreateLevel collects the blocks and resets the counters,
 * ShowNextObjectHelp selects the block whose step equals helpStep and arms its delay, and OnFrame
 * runs the delay down and then keeps the hand on that block. A tapped block asks
 * GetCheckRemoveBlock, which moves the counter on when it accepts with hints enabled. CreateLevel
 * must run for a new level before its taps are judged, since the list and step otherwise still
 * describe the previous one.
 */
#include "level/Help.h"

#include <cassert>

#include "host/data/FieldVisitor.h"
#include "host/render/ParticleSystem.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "level/Block.h"
#include "level/TutorialOnLevel.h"

namespace grove {
namespace {
void PlayParticles(SceneObject& o) {
    if (auto* particles = o.GetComponent<ParticleSystem>()) particles->Play();
}
}  // namespace

Help* Help::Shared() { return help.get(); }

// The instance created last replaces an earlier one.
void Help::OnCreate() { help = this; }

void Help::OnFirstFrame() {
    if (Hand) Hand->SetActive(false);
    // Wrong stays hidden as the pattern for ShowWrong, which displays copies of it.
    if (Wrong) Wrong->SetActive(false);
}

void Help::OnFrame() {
    // The frame that uses up the delay still returns: 0.5 s at 0.2 s a frame goes 0.3, 0.1, -0.1,
    // and the hand appears in the fourth frame.
    if (timerDelayShowHand > 0) {
        timerDelayShowHand -= Time::deltaTime();
        return;
    }
    if (!currentHelpBlock || !Hand) return;
    if (!Hand->activeSelf()) {
        Hand->SetActive(true);
        PlayParticles(*Hand);
    }
    // Every frame: the block may be moving.
    Vec3 block = currentHelpBlock->transform().position();
    Vec3 hand = Hand->transform().position();
    Hand->transform().SetPosition({block.x + CorrectPosHand.x, block.y + CorrectPosHand.y, hand.z});
}

void Help::EnableHelp(bool enable) {
    enableHelp = enable;
    if (!enable) {
        currentHelpBlock = nullptr;
        if (Hand) Hand->SetActive(false);
        timerDelayShowHand = 0;
    }
}

void Help::CreateLevel(SceneObject* currentLevel) {
    tutorialOnLevel = currentLevel ? currentLevel->GetComponent<TutorialOnLevel>() : nullptr;
    currentHelpBlock = nullptr;
    helpStep = 0;
    countRemoveBlock = 0;
    blocksOnLevel.clear();
    if (currentLevel)
        for (auto& child : currentLevel->children())
            if (Block* block = child->GetComponent<Block>()) blocksOnLevel.emplace_back(block);
    if (enableHelp) ShowNextObjectHelp();
}

void Help::ShowNextObjectHelp() {
    if (Hand) Hand->SetActive(false);
    currentHelpBlock = nullptr;
    for (auto& ref : blocksOnLevel) {
        Block* block = ref.get();
        // If several blocks share the step, the first in child order gets the hand. If none has
        // it, as after the last step, no target is set and the hand stays hidden.
        if (block && !block->IsDestroyed() && block->NeedToCompleteLevel && block->StepCompleteLevel == helpStep) {
            currentHelpBlock = &block->gameObject();
            timerDelayShowHand = block->DelayShowHelp;
            return;
        }
    }
}

bool Help::GetCheckRemoveBlock(Block* block) {
    assert(block && "GetCheckRemoveBlock is asked by the block being tapped, with itself");
    if (enableHelp) {
        // Even the right block is refused until its delay has run out.
        if (timerDelayShowHand > 0 || !block->NeedToCompleteLevel) {
            ShowWrong(block);
            return false;
        }
        bool listed = false;
        // Compares steps rather than currentHelpBlock, so of two blocks with the current step
        // either is accepted, not just the one pointed at.
        for (auto& ref : blocksOnLevel)
            if (ref.get() == block && helpStep == block->StepCompleteLevel) {
                listed = true;
                break;
            }
        if (!listed) {
            ShowWrong(block);
            return false;
        }
        countRemoveBlock += 1;
        // Must precede the call below, which searches by helpStep: once step 0 is accepted it
        // looks for step 1 and starts that block's delay.
        helpStep += 1;
        ShowNextObjectHelp();
    } else {
        countRemoveBlock += 1;
    }
    if (tutorialOnLevel) tutorialOnLevel->DestroyBlock();
    return true;
}

void Help::ShowWrong(Block* block) {
    if (!Wrong) return;
    // The mark lies outside the level so that it outlives a level destroyed meanwhile.
    SceneObject* mark = scene()->Instantiate(*Wrong);
    mark->transform().SetPosition(Wrong->transform().position());
    mark->transform().SetRotation(Wrong->transform().rotation());
    mark->SetActive(true);
    Vec3 at = block->transform().position();
    // Moves the mark onto the block in x and y but keeps the depth it took from Wrong.
    mark->transform().SetPosition({at.x, at.y, mark->transform().position().z});
    PlayParticles(*mark);
    StartRoutine(DelayDestroyWrong(mark));
}

// Holds a Ref because the mark may be gone by the time the wait ends.
Routine Help::DelayDestroyWrong(Ref<SceneObject> wrong) {
    co_await Wait::Seconds(TimeShowWrong);
    if (wrong) scene()->Destroy(wrong.get());
}

void Help::Fields(FieldVisitor& v) {
    v("Hand", Hand);
    v("CorrectPosHand", CorrectPosHand);
    v("Wrong", Wrong);
    v("TimeShowWrong", TimeShowWrong);
    v("enableHelp", enableHelp);
    v("currentHelpBlock", currentHelpBlock);
    v("blocksOnLevel", blocksOnLevel);
    v("helpStep", helpStep);
    v("countRemoveBlock", countRemoveBlock);
    v("timerDelayShowHand", timerDelayShowHand);
    v("tutorialOnLevel", tutorialOnLevel);
}

GROVE_COMPONENT(Help)

}  // namespace grove
