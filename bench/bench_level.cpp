// Level costs without rendering: cloning a level template of about 40 pieces (blocks, seeds,
// grounds, leaves), and frames of that level in play (logic and physics) with their percentiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "anim/DissolveShaderAnimation.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Shared.h"
#include "host/store/MemoryPreferenceStore.h"
#include "level/Block.h"
#include "level/Ground.h"
#include "level/Help.h"
#include "level/OnTouchObject.h"
#include "level/Seed.h"
#include "level/Star.h"
#include "level/TreeSequence.h"

namespace grove {
namespace {

// Keeps a body in the XY plane of the level: it can still move along X and Y and turn about Z, so
// piles can topple sideways but not towards the camera.
void Planar(Rigidbody& body) {
    body.freezePositionZ = true;
    body.freezeRotationX = true;
    body.freezeRotationY = true;
}

// Both kinds of block share the parts that Block refers to: a visual child that dissolves and a
// dust child whose particles neither start by themselves nor loop. A support is kinematic and so
// holds its seed up without falling, while a loose block is dynamic and kept planar.
SceneObject* AddBlock(SceneObject& level, Vec3 at, bool support) {
    SceneObject* block = level.AddChild(std::make_unique<SceneObject>(support ? "Support" : "Block"));
    block->transform().SetPosition(at);
    block->AddComponent<BoxCollider>()->size = support ? Vec3{2, 0.5f, 1} : Vec3{0.9f, 0.9f, 1};
    auto* body = block->AddComponent<Rigidbody>();
    if (support) body->isKinematic = true;
    else Planar(*body);
    block->AddComponent<OnTouchObject>();
    auto* b = block->AddComponent<Block>();
    SceneObject* visual = block->AddChild(std::make_unique<SceneObject>("Visual"));
    visual->AddComponent<MeshRenderer>();
    visual->AddComponent<DissolveShaderAnimation>()->TimeAnimation = 0.6f;
    b->MainObj = visual;
    SceneObject* dust = block->AddChild(std::make_unique<SceneObject>("Dust"));
    auto* particles = dust->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    b->ParticleDestroy = particles;
    return block;
}

// 3 columns, each a seed on a support block over a leaf and its ground, and 27 loose blocks piled
// on the grounds beside the columns: 39 pieces under the root.
std::unique_ptr<Template> MakeLevel(const Template* tree) {
    auto root = std::make_unique<SceneObject>("Level");
    for (int c = 0; c < 3; ++c) {
        const float x = float(c) * 8 - 8;
        AddBlock(*root, {x, 4, 0}, true);
        SceneObject* seed = root->AddChild(std::make_unique<SceneObject>("Seed"));
        seed->tag = "Seed";
        // The support's top is at 4 + 0.25 = 4.25, and a seed of radius 0.5 centred at 4.75 just
        // touches it, so the level starts without a drop or an overlap.
        seed->transform().SetPosition({x, 4.75f, 0});
        Planar(*seed->AddComponent<Rigidbody>());
        seed->AddComponent<SphereCollider>()->radius = 0.5f;
        seed->AddComponent<Seed>();
        SceneObject* leaf = root->AddChild(std::make_unique<SceneObject>("Leaf"));
        leaf->transform().SetPosition({x, 2, 0});
        auto* trigger = leaf->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        leaf->AddComponent<Star>();
        SceneObject* ground = root->AddChild(std::make_unique<SceneObject>("Ground"));
        // The ground spans x - 2 to x + 5, which leaves a gap of 1 before the next column's
        // ground, and its top is at -0.5.
        ground->transform().SetPosition({x + 1.5f, -1, 0});
        ground->AddComponent<BoxCollider>()->size = {7, 1, 1};
        ground->AddComponent<Ground>()->TreePrefab = tree;
        // Integer division makes three rows of three. The lowest row's centre at -0.05 less half
        // of 0.9 gives -0.5, the ground's top. The pile spans x + 2.05 to x + 4.95, clear of the
        // seed falling at x.
        for (int k = 0; k < 9; ++k) AddBlock(*root, {x + 2.5f + float(k % 3), -0.05f + float(k / 3), 0}, false);
    }
    return std::make_unique<Template>("bench-level", std::move(root));
}

std::unique_ptr<Template> MakeTree() {
    auto root = std::make_unique<SceneObject>("TreeArt");
    root->AddComponent<TreeSequence>()->WindCount = 3;
    for (int i = 0; i < 8; ++i) {
        SceneObject* frame = root->AddChild(std::make_unique<SceneObject>("Frame"));
        frame->AddChild(std::make_unique<SceneObject>("Wood"))->AddComponent<MeshRenderer>();
        frame->AddChild(std::make_unique<SceneObject>("Leaves"))->AddComponent<MeshRenderer>();
    }
    return std::make_unique<Template>("bench-tree", std::move(root));
}

// Counts the object itself and all its descendants. For the level as built here that is 1 root, 30
// blocks of 3 objects each and 9 seeds, leaves and grounds: 100.
std::size_t CountObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (auto& c : o.children()) n += CountObjects(*c);
    return n;
}

// The play scene's managers over an in-memory store, and the level as GameManager.Levels[0].
struct PlayWorld {
    HeadlessHost host;
    // Declared before the level because MakeLevel stores this pointer in each Ground; members are
    // destroyed in reverse order, so the tree outlives the level template.
    std::unique_ptr<Template> tree = MakeTree();
    std::unique_ptr<Template> level = MakeLevel(tree.get());
    GameManager* gm = nullptr;

    PlayWorld() {
        PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
        SceneObject* managers = host.scene().CreateObject("Managers");
        gm = managers->AddComponent<GameManager>();
        managers->AddComponent<UIManager>();
        managers->AddComponent<Help>();
        gm->Levels.emplace_back(level.get());
        host.Step();
        gm->SetEnableGame(true);
    }
    // The host is the first member and so is destroyed after both templates. Clearing the scene
    // here removes its objects while the templates and the preference store still exist.
    ~PlayWorld() {
        host.scene().Clear();
        SharedInstances::ResetAll();
        PreferenceStore::SetActive(nullptr);
    }
    // Restarts the level and runs frames until the manager holds a different level object. On the
    // first call there is no old level, so whichever one appears ends the wait.
    void Build() {
        SceneObject* before = gm->currentLevel.get();
        gm->RestartLevel();
        host.RunUntil([&] { return gm->currentLevel && gm->currentLevel.get() != before; }, 1);
        host.Step(2);
    }
    // Calls the touch handler directly, without camera or pointer routing. The count goes up just
    // for children named Support, because the name is tested first.
    void TapSupport(int column) {
        int seen = 0;
        for (auto& child : gm->currentLevel->children())
            if (child->name == "Support" && seen++ == column)
                child->GetComponent<OnTouchObject>()->OnTouch(OnTouchCamera::TouchType::Ended, {0, 0});
    }
};

}  // namespace

static void BM_CloneLevelTemplate(benchmark::State& state) {
    PlayWorld w;
    for (auto _ : state) {
        SceneObject* clone = w.host.scene().Instantiate(*w.level);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        // Destroy leaves the removal to the flush, so both run in each iteration, untimed, to keep
        // clones from piling up in the scene.
        w.host.scene().Destroy(clone);
        w.host.scene().FlushDestroyed();
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(w.level->root().children().size());
    state.counters["objects"] = double(CountObjects(w.level->root()));
}
BENCHMARK(BM_CloneLevelTemplate)->Unit(benchmark::kMillisecond);

// One iteration is one frame at 60 a second. Every 360 frames the level is rebuilt (not timed);
// in between, the three support blocks are tapped at frames 10, 40 and 70, so that seeds fall
// through leaves, land, complete and grow their trees, and the loose blocks settle.
static void BM_LevelFrameInPlay(benchmark::State& state) {
    PlayWorld w;
    w.Build();
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    int frame = 0;
    // What the cycles did, to show the frames measured are of a level in play.
    int completed = 0, leaves = 0, cycles = 0;
    for (auto _ : state) {
        // Dividing by 30 turns frames 10, 40 and 70 into columns 0, 1 and 2. The tap comes before
        // the clock starts, so the handler's own cost is left out and the frame that follows is
        // measured.
        if (frame == 10 || frame == 40 || frame == 70) w.TapSupport(frame / 30);
        auto start = std::chrono::steady_clock::now();
        w.host.Tick(1.0f / 60.0f);
        auto end = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(s);
        micros.push_back(s * 1e6);
        if (++frame == 360) {
            state.PauseTiming();
            // Read before Build replaces the level: with no seeds left to complete, the cycle adds
            // 3.
            completed += 3 - w.gm->countSeedsOnLevel;
            leaves += w.gm->GetCollectStarOnLevel();
            ++cycles;
            w.Build();
            frame = 0;
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    // Needs the sorted samples and takes the lower neighbour without interpolating: of 3600, 0.99
    // * 3599 = 3563.01 gives index 3563, and 1.0 gives the last, the maximum.
    auto at = [&](double q) { return micros.empty() ? 0.0 : micros[std::size_t(q * double(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
    state.counters["seeds_completed_per_cycle"] = cycles ? double(completed) / cycles : 0;
    state.counters["leaves_per_cycle"] = cycles ? double(leaves) / cycles : 0;
}
// 3600 iterations are ten full cycles of 360 frames. With fewer than 360, no cycle would end and
// both per-cycle counters would be 0.
BENCHMARK(BM_LevelFrameInPlay)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace grove
