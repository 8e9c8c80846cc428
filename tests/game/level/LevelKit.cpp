/*
 * Builds small scenes for level tests and drives them frame by frame. The maker functions return
 * detached hierarchies that the caller owns; a test either puts them straight into a scene or
 * hands them to a LevelWorld, which wraps them as templates, lists them in the game manager and
 * plays one. Settings, shared instances, the preference store, the asset root and the template
 * caches are process-wide, so the constructors here set them up and the destructors reset them.
 * Levels have to be added before Play, and a touch camera before anything that works in screen
 * positions.
 */
#include "game/level/LevelKit.h"

#include "anim/DissolveShaderAnimation.h"
#include "host/data/Assets.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/data/TemplateStore.h"
#include "host/input/Input.h"
#include "host/physics/BoxCollider2D.h"
#include "host/render/Camera.h"
#include "host/physics/BoxCollider.h"
#include "host/input/InputSystem.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/runtime/Shared.h"
#include "host/store/MemoryPreferenceStore.h"
#include "level/OnTouchObject.h"

#include <gtest/gtest.h>
#include "level/TreeSequence.h"

namespace grove::test {
namespace {
// Bodies of a level stay in the x-y plane.
void Planar(Rigidbody& body) {
    // With these three axes frozen a body can still move in x and y and turn about z, so a seed
    // can roll but not drift out of the plane.
    body.freezePositionZ = true;
    body.freezeRotationX = true;
    body.freezeRotationY = true;
}
}  // namespace

std::unique_ptr<SceneObject> MakeSeed(const std::string& name, const SeedOptions& options) {
    auto seed = std::make_unique<SceneObject>(name);
    seed->tag = "Seed";
    seed->transform().SetPosition(options.position);
    if (options.physics) {
        Planar(*seed->AddComponent<Rigidbody>());
        seed->AddComponent<SphereCollider>()->radius = 0.5f;
    }
    auto* s = seed->AddComponent<Seed>();
    s->TimeEndAnimation = options.timeEndAnimation;
    auto end = std::make_unique<SceneObject>("End");
    // The pointer is taken before `end` moves into the seed. Moving the unique_ptr leaves the
    // object where it is, so the pointer stays good.
    s->ParticleEnd = end->AddComponent<ParticleSystem>();
    seed->AddChild(std::move(end));
    if (options.collectEffect) {
        auto fx = std::make_unique<SceneObject>("CollectStar");
        fx->AddComponent<ParticleSystem>();
        s->ParticleCollectStar = seed->AddChild(std::move(fx));
    }
    return seed;
}

std::unique_ptr<SceneObject> MakeGround(const std::string& name, Vec3 position, Vec3 size, const Template* tree) {
    auto ground = std::make_unique<SceneObject>(name);
    ground->transform().SetPosition(position);
    ground->AddComponent<BoxCollider>()->size = size;
    ground->AddComponent<Ground>()->TreePrefab = tree;
    return ground;
}

std::unique_ptr<SceneObject> MakeBlock(const std::string& name, const BlockOptions& options) {
    auto block = std::make_unique<SceneObject>(name);
    block->transform().SetPosition(options.position);
    block->AddComponent<BoxCollider>()->size = options.size;
    // The second collider repeats the x and y size, so the block can be picked in both modes of
    // OnTouchCamera.
    block->AddComponent<BoxCollider2D>()->size = {options.size.x, options.size.y};
    auto* body = block->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the block down and it can carry a seed.
    body->isKinematic = true;
    block->AddComponent<OnTouchObject>();
    auto* b = block->AddComponent<Block>();
    b->NeedToCompleteLevel = options.solution;
    b->StepCompleteLevel = options.step;
    b->DelayShowHelp = options.delayShowHelp;

    auto visual = std::make_unique<SceneObject>("Visual");
    visual->AddComponent<MeshRenderer>();
    if (options.dissolve) visual->AddComponent<DissolveShaderAnimation>()->TimeAnimation = options.dissolveTime;
    // The visible part is a child, apart from the colliders on the root: it can be hidden while
    // the root still holds a seed up.
    b->MainObj = block->AddChild(std::move(visual));
    if (options.particles) {
        auto fx = std::make_unique<SceneObject>("Dust");
        b->ParticleDestroy = fx->AddComponent<ParticleSystem>();
        block->AddChild(std::move(fx));
    }
    return block;
}

// Calls the touch handler directly, without camera, ray or input. The block needs an OnTouchObject
// and must have had its first frames, since that is when it subscribes.
void Tap(SceneObject* block) {
    block->GetComponent<OnTouchObject>()->OnTouch(OnTouchCamera::TouchType::Ended, {0, 0});
}

std::unique_ptr<SceneObject> MakeLeaf(const std::string& name, Vec3 position) {
    auto leaf = std::make_unique<SceneObject>(name);
    leaf->transform().SetPosition(position);
    auto* box = leaf->AddComponent<BoxCollider>();
    // As a trigger the leaf reports the seed's passage without stopping its fall.
    box->isTrigger = true;
    box->size = {0.6f, 0.6f, 1};
    leaf->AddComponent<Star>();
    return leaf;
}

// MakeTree(3) gives the root children F0, F1 and F2; with 0 the root carries only its
// TreeSequence.
std::unique_ptr<Template> MakeTree(int frames) {
    auto root = std::make_unique<SceneObject>("TreeArt");
    root->AddComponent<TreeSequence>();
    for (int i = 0; i < frames; ++i) {
        auto frame = std::make_unique<SceneObject>("F" + std::to_string(i));
        frame->AddChild(std::make_unique<SceneObject>("Wood"))->AddComponent<MeshRenderer>();
        frame->AddChild(std::make_unique<SceneObject>("Leaves"))->AddComponent<MeshRenderer>();
        root->AddChild(std::move(frame));
    }
    return std::make_unique<Template>("tree", std::move(root));
}

// The old root is read in the initializer list, before the body replaces it, so that the
// destructor can put it back.
FixtureAssets::FixtureAssets() : previous_(Paths::AssetRoot()) {
    Paths::SetAssetRoot(std::filesystem::path(GROVE_TEST_DIR) / "fixtures");
    TemplateStore::Reset();
    AssetCache::Clear();
}

// Templates obtained through Level belong to the store emptied here, so anything still using them
// has to go first.
FixtureAssets::~FixtureAssets() {
    TemplateStore::Reset();
    AssetCache::Clear();
    Paths::SetAssetRoot(previous_);
}

// Takes the bare name: "one_seed" is looked up as "levels/one_seed.json" under the current asset
// root, so a FixtureAssets must be alive. A failed load marks the test as failed but does not stop
// it; the caller goes on with null.
const Template* FixtureAssets::Level(const std::string& name) {
    auto loaded = TemplateStore::Shared().Get("levels/" + name + ".json");
    if (!loaded.ok()) {
        ADD_FAILURE() << loaded.error().Message();
        return nullptr;
    }
    return *loaded;
}

// The shared instances are reset and the memory store is active before the managers are created,
// so these start without state from an earlier test. No frame runs here; Play runs the first.
LevelWorld::LevelWorld(float delta) : host(delta) {
    Settings::Load();
    Settings::Set("store.deviceId", "test-device");
    SharedInstances::ResetAll();
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    host.AddSystem(std::make_unique<InputSystem>());

    managers = host.scene().CreateObject("Managers");
    gm = managers->AddComponent<GameManager>();
    ui = managers->AddComponent<ScreenFlowStandIn>();
    help = managers->AddComponent<Help>();
    SceneObject* hand = host.scene().CreateObject("Hand", managers);
    hand->transform().SetPosition({0, 0, -2});
    hand->AddComponent<ParticleSystem>();
    SceneObject* wrong = host.scene().CreateObject("Wrong", managers);
    wrong->transform().SetPosition({0, 0, -3});
    wrong->AddComponent<ParticleSystem>();
    help->Hand = hand;
    help->Wrong = wrong;
}

// The scene is cleared while the shared instances, the store and the templates still exist. Left
// to the members' own destruction, templates_ would go before host, because it is declared after
// it.
LevelWorld::~LevelWorld() {
    host.scene().Clear();
    SharedInstances::ResetAll();
    PreferenceStore::SetActive(nullptr);
    Settings::Load();
}

// The number in the name counts the templates held, fillers included, and is not the level index:
// in a new world, AddLevel(root, 3) names it "level0" and lists it at 3 behind three empty levels.
const Template* LevelWorld::AddLevel(std::unique_ptr<SceneObject> root, int index) {
    templates_.push_back(std::make_unique<Template>("level" + std::to_string(templates_.size()), std::move(root)));
    return AddLevel(templates_.back().get(), index);
}

const Template* LevelWorld::AddLevel(const Template* level, int index) {
    // The cast keeps the comparison signed, so the default of -1 adds no fillers. When the list is
    // already longer than `index`, the level simply goes at its end.
    while (index > int(gm->Levels.size())) {
        templates_.push_back(std::make_unique<Template>("empty", std::make_unique<SceneObject>("Empty")));
        gm->Levels.emplace_back(templates_.back().get());
    }
    gm->Levels.emplace_back(level);
    return level;
}

SceneObject* LevelWorld::Play(int level) {
    host.Step();  // the managers' first frames
    // Remembers the level that is up, if there is one, so the wait below ends on the new clone and
    // not on the old.
    SceneObject* before = gm->currentLevel.get();
    gm->SetEnableGame(true);
    gm->SelectLevelOnMenu(level);
    host.RunUntil([&] { return gm->currentLevel && gm->currentLevel.get() != before; }, 1);
    host.Step();  // the clone's first frames: seeds count in, blocks subscribe
    return gm->currentLevel.get();
}

// Gives null both when no level is up and when the path leads nowhere.
SceneObject* LevelWorld::Find(const std::string& path) const {
    SceneObject* root = level();
    return root ? root->Find(path) : nullptr;
}

OnTouchCamera* LevelWorld::AddTouchCamera(OnTouchCamera::Find mode, float delay) {
    SceneObject* eye = host.scene().CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    camera->orthographic = mode == OnTouchCamera::Find::_2D;
    camera->orthographicSize = 8;
    auto* touch = eye->AddComponent<OnTouchCamera>();
    touch->_2D_or_3D = mode;
    touch->DelayEnableStart = delay;
    return touch;
}

// Needs AddTouchCamera first, which sets `camera`. The depth is dropped.
Vec2 LevelWorld::ScreenOf(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void LevelWorld::TapAt(Vec3 world) {
    // Converted once, so the finger lifts where it went down even if the target moves in between.
    Vec2 s = ScreenOf(world);
    Input::TouchDown(s.x, s.y);
    host.Step();
    Input::TouchUp(s.x, s.y);
    host.Step();
}

// Grown trees are roots of the scene and not children of the level, so they are looked for there;
// ones already destroyed are passed over.
std::vector<SceneObject*> LevelWorld::Trees() {
    std::vector<SceneObject*> out;
    for (auto& r : host.scene().roots())
        if (r->name == "Tree" && !r->IsDestroyed()) out.push_back(r.get());
    return out;
}

}  // namespace grove::test
