/*
 * Computes an element's screen rectangle from its parent's rectangle, its anchors, offset, size,
 * scale and optional aspect fitter. Place() first takes in any move made through the transform,
 * returns early if its inputs equal the cached ones, and otherwise stores the result and writes
 * the pivot's position back to the transform. Parents must be placed before their children, whose
 * inputs come from them.
 */
#include "host/gui/RectTransform.h"

#include "host/data/FieldVisitor.h"
#include "host/gui/AspectRatioFitter.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero scale (an element grown in from nothing) maps every offset to the pivot.
Vec2 SafeDiv(Vec2 a, Vec2 b) { return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0}; }
}  // namespace

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// Shifts the cached rectangle by the change in anchoredPosition: 5 units at a parent scale of 2
// move it 10 pixels. Other changes wait for the next pass.
Rect RectTransform::CurrentScreenRect() const {
    Rect r = cache_->rect;
    Vec2 moved = Mul(anchoredPosition - cache_->inputs.anchoredPosition, cache_->inputs.parentScale);
    r.x += moved.x;
    r.y += moved.y;
    return r;
}

bool RectTransform::Place(const Rect& parent, Vec2 parentScale, Vec2 parentPivot, const AspectRatioFitter* fitter) {
    Cache& c = *cache_;
    const Vec2 pmin = parent.min(), psize = parent.size();
    const Vec2 amin = pmin + Mul(psize, anchorMin), amax = pmin + Mul(psize, anchorMax);
    // With a parent spanning 0 to 800, anchors 0.25 and 0.75 and pivot 0.5, the anchors lie at 200
    // and 600 and the reference at 400.
    Vec2 reference = amin + Mul(amax - amin, pivot);
    const Vec2 parent_pivot_point = pmin + Mul(psize, parentPivot);

    Transform& t = transform();
    // Solves the placement backwards for the offset. With reference 400, parent pivot point 300
    // and scale 2, a local x of 70 gives 70 - 50 = 20. Before the first pass the transform holds
    // nothing from the layout, so the fields count.
    if (c.linked && t.version() != c.transformVersion) {
        Vec3 lp = t.localPosition();
        anchoredPosition = Vec2{lp.x, lp.y} - SafeDiv(reference - parent_pivot_point, parentScale);
    }
    Vec3 own_scale = t.localScale();
    Inputs in{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {own_scale.x, own_scale.y},
              parent, parentScale, parentPivot};
    bool fits = fitter && fitter->isActiveAndEnabled() && fitter->aspectMode != AspectRatioFitter::AspectMode::None &&
                fitter->aspectRatio > 0;
    if (fits) {
        in.fitMode = static_cast<int>(fitter->aspectMode);
        in.fitRatio = fitter->aspectRatio;
    }
    // The fitter's mode and ratio are among the inputs, so switching it on or off also gets past
    // this return.
    if (c.valid && in == c.inputs) return false;

    // An anchor span of 400 pixels at scale 2 is 200 units; a sizeDelta of -20 makes it 180.
    Vec2 units = SafeDiv(amax - amin, parentScale) + sizeDelta;
    Vec2 pivot_point = reference + Mul(anchoredPosition, parentScale);
    if (fits) {
        const float ratio = fitter->aspectRatio;
        using Mode = AspectRatioFitter::AspectMode;
        switch (fitter->aspectMode) {
            case Mode::WidthControlsHeight: units.y = units.x / ratio; break;
            case Mode::HeightControlsWidth: units.x = units.y * ratio; break;
            case Mode::FitInParent:
            case Mode::EnvelopeParent: {
                // Centred on the parent as full-stretch anchors would place it.
                Vec2 room = SafeDiv(psize, parentScale);
                // A room of 200 by 100 is wider than ratio 1.5, so fitting goes by height (150 by
                // 100) and enveloping by width (200 by about 133).
                bool wider = room.y > 0 && room.x / room.y > ratio;
                bool by_height = fitter->aspectMode == Mode::FitInParent ? wider : !wider;
                units = by_height ? Vec2{room.y * ratio, room.y} : Vec2{room.x, room.x / ratio};
                pivot_point = pmin + Mul(psize, pivot);
                break;
            }
            default: break;
        }
    }
    const Vec2 drawn = Mul(Mul(units, parentScale), in.scale);
    // The pivot stays put while the size spreads around it: 360 pixels about 440 with pivot 0.5
    // span 260 to 620.
    Rect rect = Rect::MinMax(pivot_point - Mul(drawn, pivot), pivot_point + Mul(drawn, Vec2{1, 1} - pivot));

    // Must run before the cache is overwritten. Different inputs can still give the same result,
    // which counts as no change.
    bool changed = !c.valid || !(rect == c.rect) || !(units == c.size) || !(in.parentScale == c.inputs.parentScale) ||
                   !(in.scale == c.inputs.scale);
    c.valid = true;
    c.inputs = in;
    c.rect = rect;
    c.size = units;
    c.childScale = Mul(parentScale, in.scale);

    Vec3 lp = t.localPosition();
    Vec2 local = SafeDiv(pivot_point - parent_pivot_point, parentScale);
    if (lp.x != local.x || lp.y != local.y) t.SetLocalPosition({local.x, local.y, lp.z});
    c.linked = true;
    // Read after the write above, or the next pass would take the layout's own write for a move by
    // code.
    c.transformVersion = t.version();
    return changed;
}

// Ignores the anchors and offset and leaves the transform alone, since the screen alone decides
// this rectangle.
bool RectTransform::PlaceAsScreen(const Rect& screen, float scaleFactor) {
    Cache& c = *cache_;
    Inputs in{};
    in.parent = screen;
    in.parentScale = {scaleFactor, scaleFactor};
    if (c.valid && in == c.inputs) return false;
    c.valid = true;
    c.inputs = in;
    c.rect = screen;
    c.size = SafeDiv(screen.size(), in.parentScale);
    c.childScale = in.parentScale;
    return true;
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

GROVE_COMPONENT(RectTransform)

}  // namespace grove
