/*
 * Places text in the world: the layout runs in font units around the origin, and each run goes to
 * the draw list with the object's transform and a box scaled to world size. Enabling and disabling
 * add and remove the component at the current GuiSystem, if there is one.
 */
#include "host/gui/TextMesh.h"

#include "host/data/FieldVisitor.h"
#include "host/gui/GuiSystem.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"

namespace grove {

void TextMesh::AppendDrawList(GuiDrawList& list, const FontMetrics& metrics, std::uint64_t metricsVersion) {
    // Wrapping is off because the box is empty. `characterSize` is not part of the settings, so
    // changing it rescales the runs below without a new layout.
    layout_->Update(text, TextSettings{fontSize, alignment, false, richText}, Vec2{}, metrics, metricsVersion);
    const float unit = characterSize * kUnitsPerFontUnit;
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    for (const TextRun& run : layout_->runs()) {
        GuiWorldText w;
        w.position = position;
        w.rotation = rotation;
        w.scale = scale;
        w.local = {run.box.x * unit, run.box.y * unit, run.box.width * unit, run.box.height * unit};
        w.text = layout_->RunText(run);
        w.fontSize = run.fontSize * unit;
        w.color = color;
        // A tagged colour replaces the rgb, while its alpha still multiplies the component's, so
        // fading the whole text fades tagged parts too.
        if (run.hasColor) w.color = {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
        w.bold = run.bold;
        w.italic = run.italic;
        w.source = &gameObject();
        list.worldTexts.push_back(w);
    }
}

void TextMesh::OnEnable() {
    if (GuiSystem* gui = GuiSystem::Current()) gui->Add(this);
}

void TextMesh::OnDisable() {
    if (GuiSystem* gui = GuiSystem::Current()) gui->Remove(this);
}

void TextMesh::Fields(FieldVisitor& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("color", color);
    v("alignment", alignment);
    v("richText", richText);
}

GROVE_COMPONENT(TextMesh)

}  // namespace grove
