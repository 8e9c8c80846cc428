/*
 * Drives one level frame by frame with no window: the constructor builds the scene, Open clones a
 * level into it, and the tap, hint and rest methods then act on that clone. Game time moves only
 * when the host is stepped, which Open, TapAt, Run and Settle do; the other queries read the
 * current frame. Open has to succeed before taps or results mean anything. CheckFlow latches the
 * end of the level, and Over, built on its two flags, stops Run and Settle.
 */
#include "tools/levelcheck/PlayWorld.h"

#include "host/data/Settings.h"
#include "host/input/Input.h"
#include "host/input/InputSystem.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/render/ParticleSystem.h"
#include "host/runtime/Shared.h"
#include "host/runtime/Time.h"
#include "host/store/MemoryPreferenceStore.h"
#include "level/OnTouchCamera.h"
#include "level/Seed.h"

namespace grove::levelcheck {
namespace {
// Below these a body counts as at rest (units per second, radians per second).
constexpr float kRestSpeed = 0.05f;
constexpr float kRestSpin = 0.2f;
// How long the level must stay at rest before Settle calls it settled.
constexpr double kQuietFor = 0.2;
}  // namespace

// Only the first call counts, so completedAt keeps the time of the first completion even if the
// game reports it again.
void CheckFlow::CompleteLevelBeforeWait() {
    if (completed) return;
    completed = true;
    completedAt = Time::time();
}

void CheckFlow::RestartGame() {
    if (restartAsked) return;
    restartAsked = true;
    restartAt = Time::time();
}

PlayWorld::PlayWorld(const std::vector<const Template*>& levels, float delta, const PlayView& view) : host(delta) {
    // Settings, shared instances and the in-memory store are put in place before any component
    // exists, so that no state of an earlier world reaches this one.
    Settings::Set("store.deviceId", "levelcheck");
    SharedInstances::ResetAll();
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    host.AddSystem(std::make_unique<InputSystem>());

    SceneObject* eye = host.scene().CreateObject("Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition(view.cameraPosition);
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = view.fieldOfView;
    auto* touch = eye->AddComponent<OnTouchCamera>();
    touch->_2D_or_3D = OnTouchCamera::Find::_3D;
    touch->DelayEnableStart = 0;

    SceneObject* managers = host.scene().CreateObject("Managers");
    gm = managers->AddComponent<GameManager>();
    flow = managers->AddComponent<CheckFlow>();
    help = managers->AddComponent<Help>();
    help->CorrectPosHand = view.handOffset;
    SceneObject* hand = host.scene().CreateObject("Hand", managers);
    hand->transform().SetPosition({0, 0, -1});
    hand->AddComponent<ParticleSystem>();
    SceneObject* wrong = host.scene().CreateObject("Wrong", managers);
    wrong->transform().SetPosition({0, 0, -1});
    wrong->AddComponent<ParticleSystem>();
    help->Hand = hand;
    help->Wrong = wrong;
    // Every entry is added in list order, null ones included, so the index given to Open matches
    // the caller's list.
    for (const Template* t : levels) gm->Levels.emplace_back(t);
}

PlayWorld::~PlayWorld() {
    // The scene goes first, while the shared instances and the store that its components may use
    // still exist. The host itself is destroyed after this body.
    host.scene().Clear();
    SharedInstances::ResetAll();
    PreferenceStore::SetActive(nullptr);
}

bool PlayWorld::Open(int index, bool hints) {
    host.Step();  // the managers' and the camera's first frames
    gm->SetEnableGame(true);
    gm->SelectLevelOnMenu(index);
    // As after a rewarded video: hints on for this level whatever its index.
    if (hints) help->EnableHelp(true);
    else help->EnableHelp(false);
    if (!host.RunUntil([&] { return gm->currentLevel.get() != nullptr; }, 1)) return false;
    // Taken before the extra frame below, so Elapsed already counts one frame when Open returns.
    openedAt_ = Time::time();
    host.Step();  // the clone's first frames: seeds count in, blocks subscribe to their touches
    return true;
}

double PlayWorld::Elapsed() const { return Time::time() - openedAt_; }

// The list is rebuilt on each call and is empty without a level. Blocks nested deeper than the
// root's children are left out.
std::vector<Block*> PlayWorld::Blocks() const {
    std::vector<Block*> out;
    if (!level()) return out;
    for (auto& child : level()->children())
        if (auto* b = child->GetComponent<Block>()) out.push_back(b);
    return out;
}

void PlayWorld::TapAt(Vec3 world) {
    // The screen point is worked out once, so the finger lifts where it went down even if the
    // target moves in between. A tap costs two frames, 0.04 s at a delta of 0.02.
    Vec3 s = camera->WorldToScreenPoint(world);
    Input::TouchDown(s.x, s.y);
    host.Step();
    Input::TouchUp(s.x, s.y);
    host.Step();
}

// Goes to the screen and back to a ray without stepping the host, so asking changes nothing in the
// level.
std::string PlayWorld::PickAt(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    Ray ray = camera->ScreenPointToRay({s.x, s.y, 0});
    RaycastHit hit;
    PhysicsWorld* physics = PhysicsWorld::Of(&const_cast<HeadlessHost&>(host).scene());
    if (!physics || !physics->Raycast(ray.origin, ray.direction, PhysicsWorld::kUnlimited, hit) || !hit.object)
        return "nothing";
    return hit.object->name;
}

bool PlayWorld::Tap(Block& block) {
    // The two frames of the tap can destroy the block, so it is held by a Ref and a block that is
    // gone gives false. Pass a block whose onTouchEnable is still set: one already cleared reads
    // as taken too.
    Ref<Block> ref = &block;
    TapAt(block.transform().position());
    return ref && !ref->onTouchEnable;
}

bool PlayWorld::HandShowing() const {
    return help->Hand && help->Hand->activeSelf() && help->currentHelpBlock && help->timerDelayShowHand <= 0;
}

// Undoes the hint offset. With the default (0.45, -0.55), a hand at (1.45, 1.45) points at (1, 2).
// The depth comes from the hint block, since the hand sits at its own z, and is 0 when there is no
// hint block.
Vec3 PlayWorld::HandTarget() const {
    Vec3 hand = help->Hand->transform().position();
    float z = help->currentHelpBlock ? help->currentHelpBlock->transform().position().z : 0;
    return {hand.x - help->CorrectPosHand.x, hand.y - help->CorrectPosHand.y, z};
}

bool PlayWorld::Quiet() const {
    SceneObject* root = level();
    if (!root) return true;
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) {
        // Kinematic bodies are not moved by forces, so their speed says nothing about rest.
        if (body->isKinematic) continue;
        if (body->velocity().Length() > kRestSpeed || body->angularVelocity().Length() > kRestSpin) return false;
    }
    for (Block* b : Blocks())
        if (!b->onTouchEnable && b->collider_obj) return false;  // its collider goes 0.15 s after the tap
    for (Seed* seed : root->GetComponentsInChildren<Seed>())
        if (!seed->GetComponent<Rigidbody>()) return false;  // landed, completing after its animation
    return true;
}

void PlayWorld::Run(double seconds) {
    host.RunUntil([&] { return Over(); }, seconds);
}

bool PlayWorld::Settle(double maxSeconds) {
    double end = Time::time() + maxSeconds;
    // Negative while something moves. One busy frame clears it, so the quiet time has to be
    // unbroken: a body at the top of its arc is slow for a moment but not at rest. At 0.02 s a
    // frame, kQuietFor takes about ten frames after the first quiet one.
    double quietSince = -1;
    while (!Over() && Time::time() < end) {
        host.Step();
        if (!Quiet()) {
            quietSince = -1;
        } else if (quietSince < 0) {
            quietSince = Time::time();
        } else if (Time::time() - quietSince >= kQuietFor) {
            return true;
        }
    }
    // Reached when the level ended or the time ran out. An ended level counts as settled, so a
    // caller must still ask Completed or Lost.
    return Over();
}

}  // namespace grove::levelcheck
