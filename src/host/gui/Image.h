// A picture (or a plain coloured rectangle, with no picture) filling its object's rectangle. With
// raycastTarget it catches pointer events, for its own object's button and scroll view or simply
// to stop them reaching what lies below.
#pragma once

#include "host/gui/Graphic.h"
#include "host/gui/Sprite.h"

namespace grove {

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    bool raycastTarget = true;

    void Emit(const GuiEmit& at) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
