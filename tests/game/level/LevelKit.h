// Small level worlds for tests: the managers of the play scene (game manager, hint system, a
// stand-in screen flow) on an in-memory preference store, and makers for the pieces of a level
// template (seeds, grounds, blocks, leaves) laid out in the x-y plane.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "game/flow/ScreenFlowStandIn.h"
#include "host/render/Camera.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Template.h"
#include "level/Block.h"
#include "level/Ground.h"
#include "level/Help.h"
#include "level/OnTouchCamera.h"
#include "level/Seed.h"
#include "level/Star.h"

namespace grove::test {

struct SeedOptions {
    Vec3 position{};
    bool physics = true;       // body and sphere; without them the seed stays where it is
    float timeEndAnimation = 1;
    bool collectEffect = false;  // a ParticleCollectStar child
};
std::unique_ptr<SceneObject> MakeSeed(const std::string& name, const SeedOptions& options);

// A static box of `size` at `position`; `tree` is cloned where a seed lands (none: empty root).
std::unique_ptr<SceneObject> MakeGround(const std::string& name, Vec3 position, Vec3 size,
                                        const Template* tree = nullptr);

struct BlockOptions {
    Vec3 position{};
    Vec3 size{1, 1, 1};
    bool dissolve = true;   // a DissolveShaderAnimation on MainObj
    float dissolveTime = 1;
    bool solution = false;  // NeedToCompleteLevel
    int step = 0;           // StepCompleteLevel
    float delayShowHelp = 0;
    bool particles = true;  // ParticleDestroy
};
// A kinematic box with a collider and OnTouchObject; MainObj is its child "Visual".
std::unique_ptr<SceneObject> MakeBlock(const std::string& name, const BlockOptions& options);

// A finished tap on a block, as the touch dispatcher delivers it.
void Tap(SceneObject* block);

// A trigger box with a Star.
std::unique_ptr<SceneObject> MakeLeaf(const std::string& name, Vec3 position);

// A tree template of `frames` frames, each with a wood and a leaf mesh.
std::unique_ptr<Template> MakeTree(int frames);

// The fixture asset root (tests/fixtures: levels/, templates/, animations/) for the life of the
// object, with the template and asset caches emptied on the way in and out.
class FixtureAssets {
public:
    FixtureAssets();
    ~FixtureAssets();
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;
    // A level template from tests/fixtures/levels; fails the test when it does not load.
    static const Template* Level(const std::string& name);

private:
    std::filesystem::path previous_;
};

class LevelWorld {
public:
    explicit LevelWorld(float delta = 1.0f / 60.0f);
    ~LevelWorld();

    HeadlessHost host;
    SceneObject* managers = nullptr;
    GameManager* gm = nullptr;
    Help* help = nullptr;
    ScreenFlowStandIn* ui = nullptr;

    // Appends a level template to GameManager.Levels, after empty levels up to `index` if given
    // (from index 3 on, hints do not switch on by themselves). A template given as a hierarchy is
    // kept by the world; one given as a template (a fixture file) by its owner.
    const Template* AddLevel(std::unique_ptr<SceneObject> root, int index = -1);
    const Template* AddLevel(const Template* level, int index = -1);
    // With play counting: selects `level`, runs until its clone exists and its seeds have counted in.
    SceneObject* Play(int level);
    SceneObject* level() const { return gm->currentLevel.get(); }
    // An object of the level clone by its path below the root.
    SceneObject* Find(const std::string& path) const;
    // Runs frames until `done`, at most `seconds`; true when `done` was met.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5) { return host.RunUntil(done, seconds); }
    std::vector<SceneObject*> Trees();

    // A camera at (0, 0, -10) looking along +z with the touch dispatcher on it: perspective for
    // _3D, orthographic (half height 8) for _2D. `delay` is its DelayEnableStart.
    OnTouchCamera* AddTouchCamera(OnTouchCamera::Find mode, float delay = 0);
    // Screen pixels of a world point, through the touch camera.
    Vec2 ScreenOf(Vec3 world) const;
    // A tap by finger 0: down in one frame, up in the next.
    void TapAt(Vec3 world);
    Camera* camera = nullptr;

private:
    std::vector<std::unique_ptr<Template>> templates_;
};

}  // namespace grove::test
