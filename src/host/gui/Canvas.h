// The root of an interface layer: it covers the screen and lays out the interface objects below
// it as if the screen were `referenceResolution` (1080 x 1920 reference pixels, portrait), scaled
// to the real screen by width, by height, or between them (matchWidthOrHeight 0 = width,
// 1 = height; blended logarithmically, so 0.5 keeps the geometric mean).
//
// Layers draw in sortingOrder (higher on top; equal orders in the order they were shown), and the
// topmost layer with an input-catching image under a pointer gets the pointer. A canvas below
// another canvas is a layer of its own that covers the screen as well; the outer one leaves its
// part of the hierarchy to it.
#pragma once

#include <cstdint>

#include "host/gui/Fresh.h"
#include "host/gui/GuiComponent.h"
#include "host/gui/GuiDrawList.h"
#include "host/gui/GuiTree.h"

namespace grove {

class Canvas;
class FontMetrics;
class Image;
class Button;
class ScrollRect;

// What a pointer at a screen point reaches: the topmost input-catching image, and the button and
// scroll view that its events go to (the nearest at or above the image's object).
struct GuiHit {
    Canvas* canvas = nullptr;
    SceneObject* object = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    explicit operator bool() const { return image != nullptr; }
};

class Canvas : public GuiComponent {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Reference pixels to screen pixels for a screen of this size. A reference resolution that is
    // not positive counts as 1080 x 1920.
    float ScaleFactor(int screenWidth, int screenHeight) const;

    // Lays out for the running host's screen (Host::screenWidth/screenHeight), or a given one.
    // Cheap when nothing changed. Returns whether any rectangle changed.
    bool UpdateLayout();
    bool UpdateLayout(int screenWidth, int screenHeight);
    // Grows each time a layout pass changed a rectangle.
    std::uint64_t layoutVersion() const { return state_->layout_version; }
    float scaleFactor() const { return state_->scale; }
    const GuiTree& tree() const { return *tree_; }

    GuiHit Raycast(Vec2 screenPoint);
    // Appends this layer's images, texts and clips in drawing order (after a layout pass).
    void AppendDrawList(GuiDrawList& list, const FontMetrics& metrics, std::uint64_t metricsVersion);

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct State {
        std::uint64_t layout_version = 0;
        float scale = 1;
        bool warned = false;
    };
    Fresh<GuiTree> tree_;
    Fresh<State> state_;
};

}  // namespace grove
