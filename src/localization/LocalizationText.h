// Puts the text of its Key, in the language in force, into the text widget on its own object,
// once, in its first-frame hook.
#pragma once

#include <string>

#include "host/data/FieldVisitor.h"
#include "host/scene/Component.h"

namespace grove {

class LocalizationText : public Component {
public:
    std::string Key;

    // The first kind present wins: a plain interface text, a rich interface text, a text mesh in
    // the scene. Without any, nothing happens.
    void OnFirstFrame() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
