// Sweeps an interface image's transparency between two values for ever, each pass starting over
// (Round) or the passes alternating direction (PinPong).
#pragma once

#include <string_view>

#include "host/data/FieldVisitor.h"
#include "host/gui/Image.h"
#include "host/scene/Component.h"

namespace grove {

class FadeRepeatAnimation : public Component {
public:
    // A stored value other than 0 counts as PinPong.
    enum class SelectRoundOrPinPong { Round = 0, PinPong = 1 };

    // x: alpha at the start of a forward pass; y: at its end.
    Vec2 StartEndValue{0, 1};
    SelectRoundOrPinPong _SelectRoundOrPinPong = SelectRoundOrPinPong::Round;
    float _Time = 1;
    // None: the image on the component's own object.
    Ref<Image> ImageToAnimation;
    bool PlayOnCreate = false;
    float StartDelay = 0;
    bool PlayOnEnable = false;
    Ref<Image> animationImage;
    bool is_playing = false;
    float timer = 0;
    float timeAnimation = 0;
    bool cycle_minus = false;

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnFrame() override;

    // Starts over with a forward pass; the first alpha is written in the next frame hook.
    void Play();
    // Idle; the image keeps its current alpha.
    void Stop() { is_playing = false; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
};

template <>
struct EnumNames<FadeRepeatAnimation::SelectRoundOrPinPong> {
    static constexpr EnumEntry entries[] = {{"Round", 0}, {"PinPong", 1}};
};

}  // namespace grove
