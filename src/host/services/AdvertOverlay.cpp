#include "host/services/AdvertOverlay.h"

#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "host/services/DesktopAdvert.h"

namespace grove {

GROVE_COMPONENT(AdvertOverlay)

AdvertOverlay* AdvertOverlay::Create(Scene& scene, std::shared_ptr<DesktopAdvert> advert) {
    SceneObject* root = scene.CreateObject("Advert");
    auto* overlay = root->AddComponent<AdvertOverlay>();
    overlay->advert_ = std::move(advert);
    overlay->Refresh();
    return overlay;
}

void AdvertOverlay::OnFrame() {
    if (!advert_) return;
    advert_->Advance(Time::deltaTime());
    if (!advert_->open()) {
        scene()->Destroy(&gameObject());
        return;
    }
    Refresh();
}

void AdvertOverlay::OnDestroy() {
    if (advert_) advert_->Close();
}

void AdvertOverlay::Refresh() {}

}  // namespace grove
