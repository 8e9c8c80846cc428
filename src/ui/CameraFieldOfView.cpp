#include "ui/CameraFieldOfView.h"

#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Host.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void CameraFieldOfView::OnFirstFrame() {
    _Camera = GetComponent<Camera>();
    ChangeFieldOfView();
}

float CameraFieldOfView::HorizontalAngle(float ratio) const {
    if (ratio < ScreenRatio.x) return Constant.x;
    if (ratio > ScreenRatio.y) return Constant.y;
    // Only a ratio equal to both ends reaches here when they coincide: the blend has no width,
    // and the screen is as wide as the wide end.
    if (!(ScreenRatio.y > ScreenRatio.x)) return Constant.y;
    return Constant.x + (ratio - ScreenRatio.x) / (ScreenRatio.y - ScreenRatio.x) * (Constant.y - Constant.x);
}

void CameraFieldOfView::ChangeFieldOfView() {
    const Host* host = Host::Current();
    // A window minimised to nothing has no shape to adapt to; the designer's angle stays.
    if (!_Camera || !host || host->screenWidth <= 0 || host->screenHeight <= 0) return;
    const float ratio = float(host->screenWidth) / float(host->screenHeight);
    const float aspect = _Camera->aspect();
    if (!(aspect > 0)) return;
    const float horizontal = HorizontalAngle(ratio);
    _Camera->fieldOfView = 2.0f * std::atan(std::tan(horizontal * 0.017453292f * 0.5f) / aspect) * 57.29578f;
}

void CameraFieldOfView::Fields(FieldVisitor& v) {
    v("Constant", Constant);
    v("ScreenRatio", ScreenRatio);
    v("_Camera", _Camera);
}

GROVE_COMPONENT(CameraFieldOfView)

}  // namespace grove
