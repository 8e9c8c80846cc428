// Shows the Russian or the English picture in the image widget on its own object, once, in its
// first-frame hook: for pictures that contain writing.
#pragma once

#include "host/data/Assets.h"
#include "host/gui/Sprite.h"
#include "host/scene/Component.h"

namespace grove {

class LocalizationUIImage : public Component {
public:
    // For English and every language but Russian.
    AssetRef<Sprite> SpriteEN;
    // May be left unset: Russian then shows SpriteEN too.
    AssetRef<Sprite> SpriteRU;

    void OnFirstFrame() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
