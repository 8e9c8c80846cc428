/*
 * Turns an image into one draw item, carrying its rectangle, clip index, final colour and sprite,
 * and names its fields for visitors.
 */
#include "host/gui/Image.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

void Image::Emit(const GuiEmit& at) {
    // Overlaps() is strict, so an image that only touches the clip's edge is skipped.
    if (at.clip >= 0 && !at.rect.Overlaps(at.list.clips[std::size_t(at.clip)])) return;  // scrolled out of view
    GuiDrawItem item;
    item.kind = GuiDrawItem::Kind::Image;
    item.clip = at.clip;
    item.rect = at.rect;
    item.color = drawColor();
    item.sprite = sprite.get();
    item.picture = sprite.path;
    item.source = &gameObject();
    at.list.items.push_back(item);
}

void Image::Fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("color", color);
    v("raycastTarget", raycastTarget);
}

GROVE_COMPONENT(Image)

}  // namespace grove
