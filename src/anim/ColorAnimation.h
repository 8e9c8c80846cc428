// Changes an interface image's colour once, from ColorOne to ColorTwo (ColorTo) or back
// (ColorOut); the level-complete window's background uses it as it opens and closes.
#pragma once

#include <string_view>

#include "host/gui/Image.h"
#include "host/scene/Component.h"

namespace grove {

class ColorAnimation : public Component {
public:
    float TimeAnimation = 1;
    ColorRGBA ColorOne{0, 0, 0, 0};
    ColorRGBA ColorTwo{0, 0, 0, 0};
    Ref<Image> imageMain;
    float timerAnimation = 0;
    bool colorTo = false;
    bool colorOut = false;

    void OnCreate() override;
    void OnFrame() override;

    // Each jumps to its start colour in the call, from any state.
    void ColorTo();
    void ColorOut();
    bool IsWork() const { return colorTo || colorOut; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    void Step(float elapsed);
    void Apply(float fraction);
};

}  // namespace grove
