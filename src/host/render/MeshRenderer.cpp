/*
 * Links a mesh to a material, keeps the list of enabled renderers, and lets animation drive
 * material properties through channel names. Reads go to the renderer's own material if it has
 * one, else to the shared one, and never create a copy; material() makes that copy on demand.
 * Animated writes and reads both split the channel name first, then work on a float or on one
 * channel of a colour.
 */
#include "host/render/MeshRenderer.h"

#include <algorithm>

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

// Plain pointers that own nothing: an entry stays until OnDisable removes it.
std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

constexpr std::string_view kMaterialPrefix = "material.";

// "material._Color.a" -> property "_Color", channel 3; "material._Range" -> "_Range", -1.
bool SplitChannel(std::string_view channel, std::string_view& property, int& component) {
    // The property is a view into the channel's text and is valid only as long as that text. After
    // a false return neither output should be used.
    if (channel.substr(0, kMaterialPrefix.size()) != kMaterialPrefix) return false;
    property = channel.substr(kMaterialPrefix.size());
    component = -1;
    if (property.size() > 2 && property[property.size() - 2] == '.') {
        component = AnimatableChannel::ColorComponent(property, property.substr(0, property.size() - 2));
        if (component < 0) return false;
        property = property.substr(0, property.size() - 2);
    }
    return !property.empty();
}

// Any index outside 0 to 2 means alpha, so callers deal with -1 beforehand.
float& Channel(ColorRGBA& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

}  // namespace

GROVE_COMPONENT(MeshRenderer)

MeshRenderer::MeshRenderer(const MeshRenderer& o) : Component(o), Animatable(o), mesh(o.mesh), sharedMaterial(o.sharedMaterial) {
    // The copy gets its own material object, so changing one renderer does not alter the other.
    if (o.hasOwnMaterial()) {
        own_ = std::make_unique<Material>(*o.own_);
        own_source_ = o.own_source_;
    }
}

Material* MeshRenderer::material() {
    if (!hasOwnMaterial()) {
        // Without a shared material the copy is a default one. The renderer owns the result;
        // callers must not delete it.
        own_ = sharedMaterial ? std::make_unique<Material>(*sharedMaterial.get()) : std::make_unique<Material>();
        own_->name += " (Instance)";
        own_source_ = sharedMaterial.ptr;
    }
    return own_.get();
}

const Material* MeshRenderer::drawnMaterial() const { return hasOwnMaterial() ? own_.get() : sharedMaterial.get(); }

float MeshRenderer::GetFloat(std::string_view property) const {
    const Material* m = drawnMaterial();
    return m ? m->GetFloat(property) : 0.0f;
}

ColorRGBA MeshRenderer::GetColor(std::string_view property) const {
    const Material* m = drawnMaterial();
    return m ? m->GetColor(property) : ColorRGBA::White();
}

// The live list, not a snapshot: enabling or disabling a renderer while walking it invalidates the
// iterators.
const std::vector<MeshRenderer*>& MeshRenderer::all() { return Enabled(); }

void MeshRenderer::OnEnable() {
    auto& all = Enabled();
    // Keeps a renderer from being listed twice if this runs again without OnDisable in between.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool MeshRenderer::SetAnimatedFloat(std::string_view channel, float value) {
    std::string_view property;
    int component = -1;
    if (!SplitChannel(channel, property, component)) return false;
    if (component < 0) {
        SetFloat(property, value);
    } else {
        // Reads the whole colour first so that the other channels survive. For a property never
        // set, writing 0.5 to alpha gives white with alpha 0.5.
        ColorRGBA c = GetColor(property);
        Channel(c, component) = value;
        SetColor(property, c);
    }
    return true;
}

bool MeshRenderer::GetAnimatedFloat(std::string_view channel, float& value) const {
    std::string_view property;
    int component = -1;
    // On a refused name value is left untouched. A well-formed name of an unset property still
    // succeeds, with 0 or a channel of white.
    if (!SplitChannel(channel, property, component)) return false;
    if (component < 0) {
        value = GetFloat(property);
    } else {
        ColorRGBA c = GetColor(property);
        value = Channel(c, component);
    }
    return true;
}

void MeshRenderer::Fields(FieldVisitor& v) {
    v("mesh", mesh);
    // The field is the shared material; the renderer's own copy is not visited here.
    v("material", sharedMaterial);
}

}  // namespace grove
