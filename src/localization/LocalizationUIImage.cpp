#include "localization/LocalizationUIImage.h"

#include "host/gui/Image.h"
#include "host/scene/ComponentRegistry.h"
#include "localization/LocalizationManager.h"

namespace grove {
GROVE_COMPONENT(LocalizationUIImage)

void LocalizationUIImage::OnFirstFrame() {
    auto* image = GetComponent<Image>();
    if (!image) return;
    bool russian = LocalizationManager::Shared().GetLanguage() == SystemLanguage::Russian;
    // An unset SpriteEN leaves the image without a picture, as the designer set it.
    image->sprite = russian && SpriteRU ? SpriteRU : SpriteEN;
}

void LocalizationUIImage::Fields(FieldVisitor& v) {
    v("SpriteEN", SpriteEN);
    v("SpriteRU", SpriteRU);
}

}  // namespace grove
