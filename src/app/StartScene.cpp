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

bool StartScene::Load(Host& host, const std::string& named, std::string& why, bool standIn) {
    std::string path = named;
    if (path.empty()) {
        auto main = Paths::ResolveAsset(kMainScene);
        if (!main || !std::filesystem::exists(*main)) {
            if (standIn) BuildStandIn(host);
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

void StartScene::BuildStandIn(Host& host) {
    Scene& scene = host.scene();
    SceneObject* eye = scene.CreateObject("Main Camera");
    eye->transform().SetPosition({0, 2.5f, -14});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 45;
    camera->backgroundColor = {0.62f, 0.8f, 0.9f, 1};

    auto block = [&](const char* name, const char* material, Vec3 at, Vec3 size) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh.path = "cube";
        r->sharedMaterial.path = material;
        std::string ignored;
        r->mesh.Load(ignored);
        if (!r->sharedMaterial.Load(ignored)) r->sharedMaterial.path.clear();
    };
    block("Ground", "materials/ground.json", {0, -1, 0}, {9, 1, 3});
    block("Stone", "materials/stone.json", {-2.2f, 0.5f, 0}, {2, 1, 1});
    block("Sand", "materials/sand.json", {0, 0.5f, 0}, {2, 1, 1});
    block("Wood", "materials/wood.json", {2.2f, 0.5f, 0}, {2, 1, 1});

    SceneObject* ui = scene.CreateObject("Canvas");
    ui->AddComponent<Canvas>();
    SceneObject* title = scene.CreateObject("Title", ui);
    auto* rt = title->AddComponent<RectTransform>();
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
