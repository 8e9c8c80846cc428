/*
 * Compares the screen's shape with a threshold on the first frame and writes the matching anchors
 * and aspect ratio into components of the same object. Each Enable flag guards its own group, so a
 * group left off keeps the values the scene gave it.
 */
#include "ui/iPadToChange.h"

#include "host/data/FieldVisitor.h"
#include "host/gui/AspectRatioFitter.h"
#include "host/gui/RectTransform.h"
#include "host/runtime/Host.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void iPadToChange::Change() {
    const Host* host = Host::Current();
    // A window minimised to nothing has no shape to adapt to; the designer's layout stays.
    if (!host || host->screenWidth <= 0 || host->screenHeight <= 0) return;
    const float ratio = float(host->screenWidth) / float(host->screenHeight);
    // Strictly above: with the default 0.7, a 1536x2048 screen (0.75) is a pad and 1080x1920
    // (0.5625) is not.
    const bool pad = ratio > ScreenAspect;
    if (RectTransform* rect = GetComponent<RectTransform>()) {
        if (EnableAnchorX) {
            const Vec2 x = pad ? PadAnchorX : NormalAnchorX;
            rect->anchorMin.x = x.x;
            rect->anchorMax.x = x.y;
        }
        if (EnableAnchorY) {
            const Vec2 y = pad ? PadAnchorY : NormalAnchorY;
            rect->anchorMin.y = y.x;
            rect->anchorMax.y = y.y;
        }
    }
    // Looked up apart from the RectTransform, so an object lacking one still gets the other's
    // values.
    if (EnableAspect)
        if (auto* fitter = GetComponent<AspectRatioFitter>()) fitter->aspectRatio = pad ? PadAspect : NormalAspect;
}

void iPadToChange::Fields(FieldVisitor& v) {
    v("ScreenAspect", ScreenAspect);
    v("EnableAnchorX", EnableAnchorX);
    v("NormalAnchorX", NormalAnchorX);
    v("PadAnchorX", PadAnchorX);
    v("EnableAnchorY", EnableAnchorY);
    v("NormalAnchorY", NormalAnchorY);
    v("PadAnchorY", PadAnchorY);
    v("EnableAspect", EnableAspect);
    v("NormalAspect", NormalAspect);
    v("PadAspect", PadAspect);
}

GROVE_COMPONENT(iPadToChange)

}  // namespace grove
