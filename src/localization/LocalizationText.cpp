#include "localization/LocalizationText.h"

#include "host/gui/Text.h"
#include "host/gui/TextMesh.h"
#include "host/scene/ComponentRegistry.h"
#include "localization/LocalizationManager.h"

namespace grove {
GROVE_COMPONENT(LocalizationText)

void LocalizationText::OnFirstFrame() {
    // A rich text is a Text too, so the plain one is the Text that is not rich.
    Text* plain = nullptr;
    Text* rich = nullptr;
    for (Text* t : gameObject().GetComponents<Text>()) {
        Text*& slot = dynamic_cast<RichText*>(t) ? rich : plain;
        if (!slot) slot = t;
    }
    if (Text* widget = plain ? plain : rich) {
        widget->text = LocalizationManager::Shared().GetText(Key);
        return;
    }
    if (auto* mesh = GetComponent<TextMesh>()) mesh->text = LocalizationManager::Shared().GetText(Key);
}

void LocalizationText::Fields(FieldVisitor& v) { v("Key", Key); }

}  // namespace grove
