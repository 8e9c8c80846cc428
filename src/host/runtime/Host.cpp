/*
 * Builds a scene with its systems and runs each frame in a fixed order. Tick advances the static
 * Time values first, so hooks, physics and routines read the new time. Hosts can nest: each keeps
 * the one it replaced and puts it back as current on destruction.
 */
#include "host/runtime/Host.h"

#include <algorithm>
#include <cassert>

#include "host/physics/PhysicsWorld.h"
#include "host/gui/GuiSystem.h"
#include "host/input/InputSystem.h"
#include "host/runtime/Shared.h"
#include "host/runtime/Time.h"
#include "host/sound/AudioSystem.h"

namespace grove {
namespace {
Host* current = nullptr;
}

Host::Host(AudioBackend audio, const AudioSystem::DeviceOpener& openDevice) : scene_(std::make_unique<Scene>()), previous_(current) {
    current = this;
    Time::Reset();
    AddSystem(std::make_unique<PhysicsWorld>(*scene_));
    // Every host reads touches, and the interface routes them right after (systems run in order).
    AddSystem(std::make_unique<InputSystem>());
    AddSystem(std::make_unique<GuiSystem>());
    AddSystem(AudioSystem::Create(audio, openDevice));
}

Host::~Host() {
    // The scene and shared instances go while the systems still exist, so their destructors can
    // still reach a system through Current().
    scene_->Clear();
    scene_.reset();
    SharedInstances::ResetAll();
    systems_.clear();
    current = previous_;
}

Host* Host::Current() { return current; }

void Host::Tick(float realDelta) {
    // 1.
    Time::delta_ = std::clamp(realDelta, 0.0f, Time::kMaxDeltaTime);
    Time::time_ += Time::delta_;
    Time::frame_ += 1;
    // 2.
    scene_->RunFirstFrameHooks();
    // 3.
    physics_accumulator_ += Time::delta_;
    int steps = 0;
    // The slack counts a step that rounding left a hair short. A 0.05 s frame starting from an
    // empty accumulator runs two steps and carries 0.01 s over.
    while (physics_accumulator_ + 1e-9 >= Time::kFixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        physics_accumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        scene_->RunPhysicsStepHooks();
        for (auto& s : systems_) s->PhysicsStep(Time::kFixedDeltaTime);
        Time::physics_steps_ += 1;
        scene_->routines().ResumePhysicsStep();
    }
    // At the cap, keep at most one step of backlog; otherwise slow frames would pile up physics
    // work for later ones.
    if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = std::min(physics_accumulator_, double(Time::kFixedDeltaTime));
    // 4.
    for (auto& s : systems_) s->Input();
    // 5.
    scene_->RunFrameHooks();
    // 6.
    scene_->routines().ResumeFrame(Time::time_, Time::frame_);
    // 7.
    for (auto& s : systems_) s->Render();
    // 8.
    scene_->routines().ResumeEndOfFrame();
    // 9.
    scene_->FlushDestroyed();
    for (auto& s : systems_) s->EndFrame();
}

}  // namespace grove
