/*
 * Fills the host's scene at the start, from a scene file or, when no scene is named and the main
 * file is not there, from objects built in code. Load picks between the two and reports a failure
 * only for a file that does not load. BuildStandIn sets up a camera, places the scenery through
 * Prop and ends with a canvas that carries the title.
 */
#include "app/StartScene.h"

#include <filesystem>

#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/gui/Canvas.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/runtime/Host.h"

namespace grove {

bool StartScene::Load(Host& host, const std::string& named, std::string& why) {
    std::string path = named;
    if (path.empty()) {
        auto main = Paths::ResolveAsset(kMainScene);
        if (!main || !std::filesystem::exists(*main)) {
            BuildStandIn(host);
            return true;
        }
        path = kMainScene;
    }
    auto placed = SceneLoader::LoadInto(host.scene(), path);
    if (!placed) {
        why = placed.error().Message();
        return false;
    }
    return true;
}

namespace {

// Creates one drawn object and copes with missing art: a mesh that does not load becomes a cube,
// and a material that does not load has its path cleared. The paths must be set before the Load
// calls.
SceneObject* Prop(Scene& scene, const char* name, const char* mesh, const char* material, Vec3 at, Vec3 size = {1, 1, 1},
                  Vec3 angles = {}) {
    SceneObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(size);
    o->transform().SetEulerAngles(angles);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh.path = mesh;
    r->sharedMaterial.path = material;
    std::string ignored;  // a stand-in without its art still shows its shapes
    if (!r->mesh.Load(ignored)) r->mesh.ptr = Mesh::Primitive("cube");
    if (!r->sharedMaterial.Load(ignored)) r->sharedMaterial.path.clear();
    return o;
}

}  // namespace

void StartScene::BuildStandIn(Host& host) {
    Scene& scene = host.scene();
    SceneObject* eye = scene.CreateObject("Main Camera");
    eye->transform().SetPosition({0, 3, -15});
    eye->transform().SetEulerAngles({6, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 45;
    // The sky at z 60 is 75 units from the camera at z -15, well within this limit.
    camera->farClipPlane = 200;
    camera->backgroundColor = {0.62f, 0.8f, 0.9f, 1};

    // The background layers go from far to near, z 60 down to 12, each one in front of the layer
    // before it.
    Prop(scene, "Sky", "meshes/background/sky.json", "materials/background/sky.json", {0, 0, 60}, {1.6f, 1.6f, 1});
    Prop(scene, "Clouds", "meshes/background/clouds.json", "materials/background/clouds.json", {0, 4, 50});
    Prop(scene, "HillsFar", "meshes/background/hills_far.json", "materials/background/hills.json", {0, 0, 40});
    Prop(scene, "HillsMid", "meshes/background/hills_mid.json", "materials/background/hills.json", {0, 0, 25});
    Prop(scene, "HillsNear", "meshes/background/hills_near.json", "materials/background/hills.json", {0, 0, 12});

    Prop(scene, "Ground", "meshes/ground.json", "materials/ground.json", {0, -1, 0}, {9, 1, 3});
    Prop(scene, "Stone", "meshes/block.json", "materials/stone.json", {-2.6f, 0.5f, 0}, {2.4f, 1, 1});
    Prop(scene, "Sand", "meshes/block.json", "materials/sand.json", {0, 0.5f, 0}, {2.4f, 1, 1});
    Prop(scene, "Wood", "meshes/block.json", "materials/wood.json", {2.6f, 0.5f, 0}, {2.4f, 1, 1});
    Prop(scene, "Seed", "meshes/seed.json", "materials/seed.json", {0, 1.5f, 0});
    Prop(scene, "Leaf", "meshes/leaf.json", "materials/leaf.json", {-2.6f, 2.6f, 0}, {1, 1, 1}, {0, 0, 20});
    Prop(scene, "JumpPad", "meshes/jump_pad.json", "materials/jump_pad.json", {-3.6f, -2.5f, -1}, {1.2f, 1.2f, 1.2f});
    Prop(scene, "Fan", "meshes/fan_base.json", "materials/fan.json", {3.6f, -2.5f, -1}, {1.2f, 1.2f, 1.2f});
    // The blades stand 0.05 nearer to the camera than their base, so that the base does not cover
    // them.
    Prop(scene, "FanBlades", "meshes/fan_blades.json", "materials/fan_blades.json", {3.6f, -2.5f, -1.05f}, {1.2f, 1.2f, 1.2f});
    const char* species[] = {"oak", "pine", "birch"};
    for (int i = 0; i < 3; ++i) {
        const std::string frame = std::string("meshes/trees/") + species[i] + "/";
        const std::string material = std::string("materials/trees/") + species[i];
        // The three trees stand at x -3.2, 0 and 3.2.
        const float x = -3.2f + 3.2f * float(i);
        // The joined names are temporaries that end with the call, so Prop must not keep the
        // pointers.
        Prop(scene, "TreeWood", (frame + "wood_11.json").c_str(), (material + "_wood.json").c_str(), {x, 4.5f, 2});
        Prop(scene, "TreeLeaves", (frame + "leaves_11.json").c_str(), (material + "_leaves.json").c_str(), {x, 4.5f, 2});
    }

    SceneObject* ui = scene.CreateObject("Canvas");
    ui->AddComponent<Canvas>();
    SceneObject* title = scene.CreateObject("Title", ui);
    auto* rt = title->AddComponent<RectTransform>();
    // Both anchors lie on the top edge and span its width, so a sizeDelta of 0 across means full
    // width. With the pivot at the top, the box reaches from 160 to 360 units below the edge.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -160};
    rt->sizeDelta = {0, 200};
    auto* text = title->AddComponent<Text>();
    text->text = "Grove";
    text->fontSize = 140;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
}

}  // namespace grove
