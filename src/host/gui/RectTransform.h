// A rectangle of the interface, placed inside its parent object's rectangle (the canvas's, at the
// top). The anchors are fractions of the parent's rectangle; where they differ, the rectangle
// stretches with the parent. sizeDelta is the size beyond the anchors' span, and anchoredPosition
// is the pivot's offset from the anchors' point at the pivot's fractions, both in canvas units
// (reference pixels). The object's transform scale scales the rectangle about its pivot.
//
// The object's transform follows: its local position is the pivot's position in the parent's
// rectangle (units, relative to the parent's pivot). Moving the transform by code moves the
// rectangle too; when both change in one frame the transform wins.
#pragma once

#include <cstdint>

#include "host/gui/Fresh.h"
#include "host/gui/GuiComponent.h"
#include "host/gui/Rect.h"

namespace grove {

class AspectRatioFitter;

class RectTransform : public GuiComponent {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Fills the parent exactly.
    void StretchToParent();

    // Results of the last layout pass; all zero before the first.
    bool laidOut() const { return cache_->valid; }
    // On the screen: pixels, origin bottom-left.
    const Rect& screenRect() const { return cache_->rect; }
    // Width and height in canvas units, before the object's own scale.
    Vec2 size() const { return cache_->size; }
    // Pixels per canvas unit of anchoredPosition and sizeDelta (the canvas scale times the
    // parents' transform scales).
    Vec2 parentScale() const { return cache_->inputs.parentScale; }
    // The screen rectangle as it is now, if only anchoredPosition changed since the last pass.
    Rect CurrentScreenRect() const;

    void Fields(FieldVisitor& v) override;

    // Layout: places the rectangle in its parent's. Returns whether the result changed.
    bool Place(const Rect& parent, Vec2 parentScale, Vec2 parentPivot, const AspectRatioFitter* fitter);
    // The canvas's own rectangle: the whole screen.
    bool PlaceAsScreen(const Rect& screen, float scaleFactor);
    // Pixels per unit for the children: parentScale times the object's own scale.
    Vec2 childScale() const { return cache_->childScale; }

private:
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
        Rect parent;
        Vec2 parentScale, parentPivot;
        int fitMode = -1;
        float fitRatio = 0;
        bool operator==(const Inputs&) const = default;
    };
    struct Cache {
        bool valid = false;
        Inputs inputs;
        Rect rect;
        Vec2 size, childScale;
        bool linked = false;  // the transform has been written from the layout
        std::uint64_t transformVersion = 0;
    };
    Fresh<Cache> cache_;
};

}  // namespace grove
