/*
 * Flattens a canvas's shown objects into a list with parents ahead of their children. Update()
 * checks that list against the live hierarchy, rebuilds it if they differ, then runs Layout() and,
 * when something changed, Clip(). The order lets layout run in one forward pass, clipping work
 * with a small stack, and hit testing search backwards from what is drawn last.
 */
#include "host/gui/GuiTree.h"

#include "host/gui/AspectRatioFitter.h"
#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/Image.h"
#include "host/gui/Mask.h"
#include "host/gui/RectTransform.h"
#include "host/gui/ScrollRect.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {
bool Shown(const SceneObject& o) { return o.activeInHierarchy() && !o.IsDestroyed(); }
}  // namespace

// Walks in the same order as Add(), advancing index once per matched object. Added or reordered
// objects fail here; a hidden last child of three nodes leaves index at 2, which Update() catches
// by comparing it with the size.
bool GuiTree::Matches(SceneObject& object, std::size_t& index) const {
    if (index >= nodes_.size() || nodes_[index].object != &object) return false;
    const Node& node = nodes_[index++];
    if (node.boundary) return true;
    for (auto& child : object.children())
        if (Shown(*child) && !Matches(*child, index)) return false;
    return true;
}

void GuiTree::Add(SceneObject& object, int parent, bool isRoot) {
    // An index, because the recursion below can reallocate nodes_ and would leave a reference
    // dangling.
    const int self = int(nodes_.size());
    Node node;
    node.object = &object;
    node.parent = parent;
    // The root carries the canvas itself, so only canvases further down count as boundaries.
    node.boundary = !isRoot && object.GetComponent<Canvas>() != nullptr;
    node.rect = object.GetComponent<RectTransform>();
    if (!node.boundary) {
        node.graphic = object.GetComponent<Graphic>();
        node.image = dynamic_cast<Image*>(node.graphic);
        node.mask = object.GetComponent<Mask>();
        node.button = object.GetComponent<Button>();
        node.scroll = object.GetComponent<ScrollRect>();
        node.fitter = object.GetComponent<AspectRatioFitter>();
    }
    nodes_.push_back(node);
    if (!node.boundary)
        for (auto& child : object.children())
            if (Shown(*child)) Add(*child, self, false);
    // Known only after the children are in. For a root with A (holding B) and then C, the ends are
    // 4, 3, 3, 4.
    nodes_[std::size_t(self)].end = int(nodes_.size());
}

bool GuiTree::Update(SceneObject& root, const Rect& screen, float scaleFactor) {
    std::size_t index = 0;
    // The version is shared by all interface components, so a change under another canvas also
    // rebuilds this view.
    bool same = tree_version_ == GuiComponent::treeVersion() && Matches(root, index) && index == nodes_.size();
    if (!same) {
        nodes_.clear();
        Add(root, -1, true);
        tree_version_ = GuiComponent::treeVersion();
    }
    bool moved = Layout(screen, scaleFactor);
    // Rebuilt nodes have lost their clip indices, so clipping reruns even if no rectangle moved.
    if (!same || moved) Clip();
    return !same || moved;
}

bool GuiTree::Layout(const Rect& screen, float scaleFactor) {
    bool moved = false;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        if (n.parent < 0) {
            if (n.rect) moved |= n.rect->PlaceAsScreen(screen, scaleFactor);
            // Compared on the node as well, since the root may have no RectTransform to report a
            // change.
            moved |= !(n.screen == screen) || !(n.scale == Vec2{scaleFactor, scaleFactor});
            n.screen = screen;
            n.scale = {scaleFactor, scaleFactor};
            n.pivot = {0.5f, 0.5f};
            continue;
        }
        const Node& p = nodes_[std::size_t(n.parent)];
        if (!n.rect) {
            // An object without a rectangle of its own groups its children in its parent's.
            n.screen = p.screen;
            n.scale = p.scale;
            n.pivot = p.pivot;
            continue;
        }
        moved |= n.rect->Place(p.screen, p.scale, p.pivot, n.fitter);
        // Copied even when Place() reports no change, because a rebuilt node starts with an empty
        // rectangle.
        n.screen = n.rect->screenRect();
        n.scale = n.rect->childScale();
        n.pivot = n.rect->pivot;
    }
    return moved;
}

// Each mask cuts what lies below it to its rectangle, within any mask above it.
void GuiTree::Clip() {
    clips_.clear();
    open_masks_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        while (!open_masks_.empty() && open_masks_.back().end <= int(i)) open_masks_.pop_back();
        Node& n = nodes_[i];
        // Taken before the node's own mask opens, so a mask does not cut its own graphic.
        n.clip = open_masks_.empty() ? -1 : open_masks_.back().clip;
        if (n.mask && n.mask->isActiveAndEnabled()) {
            // An outer mask over x 0 to 100 and an inner one over 50 to 150 leave 50 to 100.
            clips_.push_back(n.clip >= 0 ? Rect::Intersect(clips_[std::size_t(n.clip)], n.screen) : n.screen);
            open_masks_.push_back({n.end, int(clips_.size()) - 1});
        }
    }
}

int GuiTree::HitTest(Vec2 point) const {
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.image || !n.image->raycastTarget || !n.image->isActiveAndEnabled()) continue;
        if (!n.screen.Contains(point)) continue;
        if (n.clip >= 0 && !clips_[std::size_t(n.clip)].Contains(point)) continue;
        return int(i);
    }
    return -1;
}

// A disabled button is passed over and the climb goes on. A node of -1 gives -1.
int GuiTree::ButtonAbove(int node) const {
    for (int i = node; i >= 0; i = nodes_[std::size_t(i)].parent)
        if (Button* b = nodes_[std::size_t(i)].button; b && b->isActiveAndEnabled()) return i;
    return -1;
}

int GuiTree::ScrollAbove(int node) const {
    for (int i = node; i >= 0; i = nodes_[std::size_t(i)].parent)
        if (ScrollRect* s = nodes_[std::size_t(i)].scroll; s && s->isActiveAndEnabled()) return i;
    return -1;
}

}  // namespace grove
