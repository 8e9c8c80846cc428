/*
 * Puts a DesktopAdvert on the screen as a root object with a headline, source, countdown and close
 * button. Create builds the widgets once; after that, each frame advances the advert and rewrites
 * the countdown, until the advert is no longer open and the object is destroyed. The advert is
 * shared, and it holds the playing state, while the overlay only shows it.
 */
#include "host/services/AdvertOverlay.h"

#include <cmath>

#include "host/gui/Text.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/OverlayWidgets.h"

namespace grove {

GROVE_COMPONENT(AdvertOverlay)

AdvertOverlay* AdvertOverlay::Create(Scene& scene, std::shared_ptr<DesktopAdvert> advert) {
    SceneObject* root = scene.CreateObject("Advert");
    auto* overlay = root->AddComponent<AdvertOverlay>();
    // Build reads the advert's kind and source, and Refresh writes to the text that Build makes,
    // so these three steps keep their order.
    overlay->advert_ = std::move(advert);
    overlay->Build();
    overlay->Refresh();
    return overlay;
}

void AdvertOverlay::OnFrame() {
    // AddComponent puts the overlay on its object before Create hands it the advert, so advert_
    // can still be null in a hook.
    if (!advert_) return;
    advert_->Advance(Time::deltaTime());
    if (!advert_->open()) {
        scene()->Destroy(&gameObject());
        return;
    }
    Refresh();
}

void AdvertOverlay::OnDestroy() {
    // This can follow CloseAdvert, so Close has to accept an advert that is already closed.
    if (advert_) advert_->Close();
}

void AdvertOverlay::Build() {
    SceneObject& root = gameObject();
    overlay::MakeLayer(root, kSortingOrder, {0.07f, 0.09f, 0.13f, 1});
    const ColorRGBA light{0.92f, 0.94f, 0.96f, 1};
    const char* headline = advert_->kind() == DesktopAdvert::Kind::RewardedVideo ? "Rewarded video"
                           : advert_->kind() == DesktopAdvert::Kind::Interstitial ? "Advert"
                                                                                  : "Video";
    overlay::AddText(root, "Headline", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1000, 120}}, headline, 80, light);
    overlay::AddText(root, "Source", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1000, 60}}, advert_->source(), 32,
                     {0.6f, 0.64f, 0.7f, 1});
    countdown = overlay::AddText(root, "Countdown", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {1000, 100}}, "", 56, light);
    overlay::AddButton(root, "Close", {{1, 1}, {1, 1}, {-130, -110}, {200, 110}}, "Close", {0.35f, 0.37f, 0.42f, 1},
                       Callback(this, [this] { CloseAdvert(); }));
}

void AdvertOverlay::CloseAdvert() {
    if (advert_) advert_->Close();
    // An overlay already on its way out is not destroyed a second time.
    if (!IsDestroyed()) scene()->Destroy(&gameObject());
}

void AdvertOverlay::Refresh() {
    Text* text = countdown.get();
    if (!text) return;
    // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1; the number does not reach 0 while
    // time remains.
    const int left = static_cast<int>(std::ceil(advert_->secondsLeft()));
    const bool rewarded = advert_->kind() == DesktopAdvert::Kind::RewardedVideo;
    if (advert_->playedToEnd())
        text->text = rewarded ? "Reward earned" : "Ended";
    else
        text->text = (rewarded ? "Reward in " : "") + std::to_string(left);
}

}  // namespace grove
