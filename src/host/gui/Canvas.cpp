/*
 * Fits an interface layer to the screen, and serves pointer queries and drawing from the laid-out
 * nodes of its GuiTree. UpdateLayout computes the scale and refreshes the tree; Raycast runs it
 * first, but AppendDrawList uses the nodes as they stand, so a layout pass must come before it.
 * While enabled, the canvas is listed with the current GuiSystem, if there is one.
 */
#include "host/gui/Canvas.h"

#include <cmath>
#include <string>

#include "host/gui/Button.h"
#include "host/gui/Graphic.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/Image.h"
#include "host/gui/Mask.h"
#include "host/runtime/Host.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"

namespace grove {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;  // no screen (a minimised window): nothing to fit
    Vec2 reference = referenceResolution;
    // Written as a negated test so that NaN falls back to the default too.
    if (!(reference.x > 0 && reference.y > 0)) reference = {1080, 1920};
    float match = Mathf::Clamp01(matchWidthOrHeight);
    float log_w = std::log2(float(screenWidth) / reference.x);
    float log_h = std::log2(float(screenHeight) / reference.y);
    // Blending logarithms makes opposite deviations cancel: at match 0.5, twice the reference
    // width and half its height give 2^(1 + (-1 - 1) * 0.5) = 1.
    return std::exp2(log_w + (log_h - log_w) * match);
}

bool Canvas::UpdateLayout() {
    Host* host = Host::Current();
    return host ? UpdateLayout(host->screenWidth, host->screenHeight) : UpdateLayout(1080, 1920);
}

bool Canvas::UpdateLayout(int screenWidth, int screenHeight) {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0) && !state_->warned) {
        Log::Error("GUI", gameObject().Path() + ": Canvas referenceResolution " + std::to_string(referenceResolution.x) +
                              " x " + std::to_string(referenceResolution.y) + " is not positive; using 1080 x 1920");
        // Layout runs again and again, so the error is logged once per canvas; a clone has fresh
        // state and reports for itself.
        state_->warned = true;
    }
    state_->scale = ScaleFactor(screenWidth, screenHeight);
    Rect screen{0, 0, float(std::max(screenWidth, 0)), float(std::max(screenHeight, 0))};
    bool changed = tree_->Update(gameObject(), screen, state_->scale);
    if (changed) ++state_->layout_version;
    return changed;
}

GuiHit Canvas::Raycast(Vec2 screenPoint) {
    UpdateLayout();
    GuiHit hit;
    int node = tree_->HitTest(screenPoint);
    if (node < 0) return hit;
    const auto& nodes = tree_->nodes();
    hit.canvas = this;
    hit.object = nodes[std::size_t(node)].object;
    hit.image = nodes[std::size_t(node)].image;
    if (int b = tree_->ButtonAbove(node); b >= 0) hit.button = nodes[std::size_t(b)].button;
    if (int s = tree_->ScrollAbove(node); s >= 0) hit.scroll = nodes[std::size_t(s)].scroll;
    return hit;
}

void Canvas::AppendDrawList(GuiDrawList& list, const FontMetrics& metrics, std::uint64_t metricsVersion) {
    const auto& nodes = tree_->nodes();
    // Tints first: a button's target may be drawn before the button's own object.
    for (const auto& n : nodes)
        if (n.button && n.button->isActiveAndEnabled()) n.button->ApplyTint();
    // Node clip indices count from this tree's own first clip, so they are shifted past those
    // already in the list: with 3 present, clip 1 becomes 4. An unclipped node stays at -1.
    const int first_clip = int(list.clips.size());
    list.clips.insert(list.clips.end(), tree_->clips().begin(), tree_->clips().end());
    for (const auto& n : nodes) {
        if (!n.graphic || !n.graphic->isActiveAndEnabled()) continue;
        // Hides only the mask's own graphic; the tree's clips have already been added above.
        if (n.mask && n.mask->isActiveAndEnabled() && !n.mask->showMaskGraphic) continue;
        n.graphic->Emit(GuiEmit{list, n.screen, n.scale, n.clip >= 0 ? first_clip + n.clip : -1, metrics, metricsVersion});
    }
}

void Canvas::OnEnable() {
    GuiComponent::OnEnable();
    if (GuiSystem* gui = GuiSystem::Current()) gui->Add(this);
}

void Canvas::OnDisable() {
    GuiComponent::OnDisable();
    if (GuiSystem* gui = GuiSystem::Current()) gui->Remove(this);
}

void Canvas::Fields(FieldVisitor& v) {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
}

GROVE_COMPONENT(Canvas)

}  // namespace grove
