// The sound toggle of the screen: a press flips the sound setting, shows the matching picture and
// plays the click, which is therefore heard only when the press has just switched sound on.
// Sits on an object with a Button (its press list) and an Image (the picture it swaps).
#pragma once

#include "host/data/Assets.h"
#include "host/gui/Sprite.h"
#include "host/scene/Component.h"

namespace grove {

class SoundButton : public Component {
public:
    AssetRef<Sprite> SpriteSoundOn;
    AssetRef<Sprite> SpriteSoundOff;

    void OnFirstFrame() override;
    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    void PressSound();
    void SetShowButtonSound();
};

}  // namespace grove
