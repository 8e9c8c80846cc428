// The frame's draw list: what the null renderer builds (only when asked), meshes with the
// material each draws with and their world placement, hidden objects left out, the order of
// transparent meshes, and particles in world space.
#include <gtest/gtest.h>

#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Renderer.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {

// Each test builds a small scene in a headless host and then inspects the frame's draw list,
// either after a host step or by calling BuildDrawList directly. Cube places a cube, with its
// position local to the parent if one is given, and returns its renderer so that a test can go on
// to set a material. ItemOf leads back from that renderer to its entry in the list. The tests hold
// the list by reference, so the scene is finished before the list is built.
MeshRenderer* Cube(HeadlessHost& host, const char* name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject* o = host.scene().CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh.ptr = Mesh::Primitive("cube");
    return r;
}

// Matches on the address of the owning object, so names may repeat. The result points into the
// list's own storage and must not outlive it; null means the object was not listed, which is how
// the hidden cube is checked.
const DrawList::MeshItem* ItemOf(const DrawList& list, const MeshRenderer* r) {
    for (const auto& m : list.meshes)
        if (m.object == &r->gameObject()) return &m;
    return nullptr;
}

TEST(DrawList, NullRendererBuildsOnlyWhenAsked) {
    HeadlessHost host;
    host.scene().CreateObject("Camera")->AddComponent<Camera>();
    Cube(host, "Block", {0, 0, 0});
    auto* renderer = host.GetSystem<NullRenderer>();
    ASSERT_NE(renderer, nullptr) << "headless hosts render with the null renderer";
    host.Step();
    EXPECT_TRUE(renderer->drawList().meshes.empty());
    // The frame counts as drawn even though no list was built for it.
    EXPECT_EQ(renderer->framesDrawn(), 1);
    renderer->buildDrawList = true;
    host.Step();
    EXPECT_EQ(renderer->drawList().meshes.size(), 1u);
    EXPECT_TRUE(renderer->drawList().camera.valid);
}

TEST(DrawList, MeshesCarryTheirOwnMaterialAndWorldPlacement) {
    HeadlessHost host;
    host.screenWidth = 540;
    host.screenHeight = 960;
    SceneObject* eye = host.scene().CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    auto stone = std::make_shared<Material>("Dissolve");
    stone->SetFloat("_Range", 1);

    SceneObject* level = host.scene().CreateObject("Level");
    level->transform().SetPosition({1, 0, 0});
    level->transform().SetLocalScale({2, 2, 2});
    level->transform().SetEulerAngles({0, 0, 90});
    // Positions given here are local to the level, so they pass through its scale, rotation and
    // position.
    MeshRenderer* a = Cube(host, "A", {1, 0, 0}, level);
    MeshRenderer* b = Cube(host, "B", {0, 1, 0}, level);
    MeshRenderer* hidden = Cube(host, "Hidden", {0, 0, 0}, level);
    a->sharedMaterial.ptr = b->sharedMaterial.ptr = hidden->sharedMaterial.ptr = stone;
    // Set on the renderer, not on the material: only A gets 0.4, while the shared material keeps 1
    // for B.
    a->SetFloat("_Range", 0.4f);
    hidden->gameObject().SetActive(false);

    const DrawList& list = host.GetSystem<Renderer>()->BuildDrawList();
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(ItemOf(list, hidden), nullptr);
    const auto* ia = ItemOf(list, a);
    const auto* ib = ItemOf(list, b);
    ASSERT_TRUE(ia && ib);
    EXPECT_FLOAT_EQ(ia->material->GetFloat("_Range"), 0.4f);
    // Compares pointers: a mesh without values of its own lists the shared material itself, not an
    // equal copy.
    EXPECT_EQ(ib->material, stone.get());
    // A's local (1,0,0) under the level: scaled by 2, turned 90 degrees about Z, moved by (1,0,0).
    Vec3 origin = ia->world.MultiplyPoint3x4({0, 0, 0});
    EXPECT_NEAR(origin.x, 1, 1e-5f);
    EXPECT_NEAR(origin.y, 2, 1e-5f);
    // Half a unit along A's X axis becomes 0.5 * 2 = 1 world unit; the rotation changes its
    // direction but not its length.
    Vec3 corner = ia->world.MultiplyPoint3x4({0.5f, 0, 0});
    EXPECT_NEAR((corner - origin).Length(), 1, 1e-5f) << "parent scale included";
    // The camera stands at z = -10 and A at z = 0, so A is 10 units ahead.
    EXPECT_NEAR(ia->depth, 10, 1e-5f);
    EXPECT_EQ(list.camera.width, 540);
}

TEST(DrawList, TransparentMeshesComeLastFarToNear) {
    HeadlessHost host;
    host.scene().CreateObject("Camera")->AddComponent<Camera>();
    auto glass = std::make_shared<Material>("Transparent");
    glass->renderQueue = Material::kTransparentQueue;
    // Created in the order near, solid, far. The expected order is neither this one nor its
    // reverse, and sorting all three by distance alone would not give it either.
    MeshRenderer* nearGlass = Cube(host, "NearGlass", {0, 0, 2});
    MeshRenderer* solid = Cube(host, "Solid", {0, 0, 5});
    MeshRenderer* farGlass = Cube(host, "FarGlass", {0, 0, 9});
    nearGlass->sharedMaterial.ptr = farGlass->sharedMaterial.ptr = glass;
    const DrawList& list = host.GetSystem<Renderer>()->BuildDrawList();
    ASSERT_EQ(list.meshes.size(), 3u);
    EXPECT_EQ(list.meshes[0].object, &solid->gameObject());
    EXPECT_EQ(list.meshes[1].object, &farGlass->gameObject());
    EXPECT_EQ(list.meshes[2].object, &nearGlass->gameObject());
}

TEST(DrawList, ParticlesAreListedInWorldSpace) {
    HeadlessHost host;
    SceneObject* o = host.scene().CreateObject("Sparks");
    o->transform().SetPosition({3, 4, 5});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 5;
    // Without speed the particles stay where they were emitted, which allows the exact comparison
    // of positions below.
    ps->startSpeed = 0;
    ps->startSize = 0.25f;
    // The host is never stepped here, so the burst has to be there without a frame having run.
    ps->Play();
    const DrawList& list = host.GetSystem<Renderer>()->BuildDrawList();
    EXPECT_FALSE(list.camera.valid) << "no camera in this scene";
    ASSERT_EQ(list.particleBatches.size(), 1u);
    ASSERT_EQ(list.particles.size(), 5u);
    EXPECT_EQ(list.particles[0].position, (Vec3{3, 4, 5}));
    EXPECT_FLOAT_EQ(list.particles[0].size, 0.25f);
}

}  // namespace
}  // namespace grove
