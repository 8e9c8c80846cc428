// Draws a mesh at its object's placement with a material. `sharedMaterial` is the asset that many
// renderers may name; `material()` gives this renderer its own copy the first time it is asked, so
// that a property set on it ("_Range" of one block's dissolve) shows on this object alone.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/animator/Animatable.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/scene/Component.h"

namespace grove {

class MeshRenderer : public Component, public Animatable {
public:
    MeshRef mesh;
    MaterialRef sharedMaterial;

    MeshRenderer() = default;
    // A clone looks the same: it takes the same shared material and a copy of any own material.
    MeshRenderer(const MeshRenderer& o);

    // This renderer's own material, copied from `sharedMaterial` (or a plain "Standard" one) on the
    // first call. It lives as long as the renderer. Assigning another `sharedMaterial` afterwards
    // puts that one on show, and the next call copies it anew.
    Material* material();
    // What is drawn: the own copy while it is current, else the shared material (may be null).
    const Material* drawnMaterial() const;
    bool hasOwnMaterial() const { return own_ && own_source_ == sharedMaterial.ptr; }

    // On the own copy, which they make if needed.
    void SetFloat(std::string_view property, float value) { material()->SetFloat(property, value); }
    void SetColor(std::string_view property, ColorRGBA value) { material()->SetColor(property, value); }
    // From what is drawn; 0 (white) when there is no material or no such property.
    float GetFloat(std::string_view property) const;
    ColorRGBA GetColor(std::string_view property) const;

    // Enabled renderers of shown objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Channels "material.<float property>" and "material.<colour property>.r/g/b/a", on the own copy.
    bool SetAnimatedFloat(std::string_view channel, float value) override;
    bool GetAnimatedFloat(std::string_view channel, float& value) const override;

private:
    std::unique_ptr<Material> own_;
    std::shared_ptr<Material> own_source_;  // the shared material `own_` was copied from
};

}  // namespace grove
