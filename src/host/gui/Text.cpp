/*
 * Turns a laid-out text into one draw item per visible run, scaling from canvas units to the
 * target rectangle and settling each run's colour.
 */
#include "host/gui/Text.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

void Text::Emit(const GuiEmit& at) {
    // The layout works in unscaled units: a rectangle 200 wide at scale 2 gives a box 100 wide. A
    // zero scale gives a zero box instead of a division by zero.
    const Vec2 box{at.scale.x != 0 ? at.rect.width / at.scale.x : 0, at.scale.y != 0 ? at.rect.height / at.scale.y : 0};
    layout_->Update(text, TextSettings{fontSize, alignment, wrap, rich()}, box, at.metrics, at.metricsVersion);
    const ColorRGBA base = drawColor();
    const Rect* clip = at.clip >= 0 ? &at.list.clips[std::size_t(at.clip)] : nullptr;
    for (const TextRun& run : layout_->runs()) {
        GuiDrawItem item;
        item.kind = GuiDrawItem::Kind::Text;
        item.bold = run.bold;
        item.italic = run.italic;
        item.clip = at.clip;
        item.rect = {at.rect.x + run.box.x * at.scale.x, at.rect.y + run.box.y * at.scale.y, run.box.width * at.scale.x,
                     run.box.height * at.scale.y};
        if (clip && !item.rect.Overlaps(*clip)) continue;
        item.color = base;
        if (run.hasColor) {
            const ColorRGBA t = tint();
            // A colour tag drops the text's own rgb but still takes the tint; its alpha multiplies
            // the base alpha, so 0.5 on 0.5 gives 0.25.
            item.color = {run.color.r * t.r, run.color.g * t.g, run.color.b * t.b, run.color.a * base.a};
        }
        item.text = layout_->RunText(run);
        item.fontSize = run.fontSize * at.scale.y;
        item.source = &gameObject();
        at.list.items.push_back(item);
    }
}

void Text::Fields(FieldVisitor& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("wrap", wrap);
}

GROVE_COMPONENT(Text)
GROVE_COMPONENT(RichText)

}  // namespace grove
