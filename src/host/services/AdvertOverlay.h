// Draws a desktop advert over everything and plays it: its countdown runs on the frame's time,
// its close button closes it, and a full-screen backdrop keeps every press from the game below.
// The object goes when the advert has closed; an overlay destroyed with its scene closes it.
#pragma once

#include <memory>

#include "host/scene/Component.h"

namespace grove {

class DesktopAdvert;
class Text;

class AdvertOverlay : public Component {
public:
    // Drawn above every other layer, dialogs included.
    static constexpr int kSortingOrder = 32000;

    // A new root object in `scene` showing `advert`.
    static AdvertOverlay* Create(Scene& scene, std::shared_ptr<DesktopAdvert> advert);

    DesktopAdvert* advert() const { return advert_.get(); }

    void OnFrame() override;
    void OnDestroy() override;

private:
    void Build();
    // The countdown's text, from the advert's state.
    void Refresh();
    // The close button.
    void CloseAdvert();

    std::shared_ptr<DesktopAdvert> advert_;
    Ref<Text> countdown;
};

}  // namespace grove
