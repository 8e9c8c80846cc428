// A canvas's view of its hierarchy: the shown objects in drawing order, each with the interface
// components it carries and its laid-out rectangle. The view is rebuilt only when the hierarchy or
// its interface components change, and rectangles are recomputed only where their inputs moved,
// so a frame in which nothing changed costs one walk and allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gui/Rect.h"

namespace grove {

class SceneObject;
class RectTransform;
class Graphic;
class Image;
class Mask;
class Button;
class ScrollRect;
class AspectRatioFitter;

class GuiTree {
public:
    struct Node {
        SceneObject* object = nullptr;
        int parent = -1;  // index; -1 for the canvas's own object
        int end = 0;      // one past the last node below this one
        bool boundary = false;  // a canvas of its own below ours: it draws its part itself
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        Image* image = nullptr;
        Mask* mask = nullptr;
        Button* button = nullptr;
        ScrollRect* scroll = nullptr;
        AspectRatioFitter* fitter = nullptr;
        Rect screen;
        Vec2 scale;       // pixels per unit inside this node
        Vec2 pivot{0.5f, 0.5f};
        int clip = -1;    // index into clips() that this node's own graphic is cut by
    };

    // Brings the view and the layout up to date; returns whether any rectangle changed.
    bool Update(SceneObject& root, const Rect& screen, float scaleFactor);

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Rect>& clips() const { return clips_; }
    // The topmost node whose image catches input at a screen point, or -1.
    int HitTest(Vec2 point) const;
    // The nearest node at or above `node` with a working button (or scroll view), or -1.
    int ButtonAbove(int node) const;
    int ScrollAbove(int node) const;

private:
    bool Matches(SceneObject& object, std::size_t& index) const;
    void Add(SceneObject& object, int parent, bool isRoot);
    bool Layout(const Rect& screen, float scaleFactor);
    void Clip();

    std::vector<Node> nodes_;
    std::vector<Rect> clips_;
    struct OpenMask {
        int end, clip;
    };
    std::vector<OpenMask> open_masks_;  // masks whose nodes Clip() is still inside
    std::uint64_t tree_version_ = ~std::uint64_t{0};
};

}  // namespace grove
