// Fades an interface image, with designer-listed child images and texts, in (transparent to
// opaque) or out once; by default the image catches touches only while it fades.
#pragma once

#include <string_view>
#include <vector>

#include "host/gui/Image.h"
#include "host/gui/Text.h"
#include "host/scene/Component.h"

namespace grove {

class FadeAnimation : public Component {
public:
    float TimeAnimation = 1;
    bool OnEnableFadeIn = false;
    bool OnEnableFadeOut = false;
    // The image catches touches while fading and lets them through at rest; false: the opposite.
    bool EnableRaycastAnimation = true;
    std::vector<Ref<Image>> ChildImages;
    std::vector<Ref<Text>> ChildTexts;
    Ref<Image> imageMain;
    float timerAnimation = 0;
    bool fadeIn = false;
    bool fadeOut = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    // Each jumps to its start value in the call, from any state.
    void FadeIn();
    void FadeOut();
    bool IsWork() const { return fadeIn || fadeOut; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    void Step(float elapsed);
    void Apply(float alpha);
};

}  // namespace grove
