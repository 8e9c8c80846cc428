// A pressable part of the interface. A press is a pointer going down and coming up on the same
// button, which must be shown, switched on, interactable, and the owner of the topmost
// input-catching image under the pointer at both moments (an image that catches input on top of
// it, such as a full-screen lock, keeps it from being pressed). A drag that turns into scrolling
// cancels the press.
//
// While pressed (pointer down on it and still over it) its target image is tinted pressedColor;
// a button that is not interactable is tinted disabledColor.
#pragma once

#include "host/gui/Fresh.h"
#include "host/gui/GuiComponent.h"
#include "host/runtime/Callback.h"

namespace grove {

class Graphic;

class Button : public GuiComponent {
public:
    CallbackList onClick;
    bool interactable = true;
    // The image tinted by the state; none means the Image (or text) on the button's own object.
    Ref<Graphic> targetGraphic;
    ColorRGBA normalColor{1, 1, 1, 1};
    ColorRGBA pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    ColorRGBA disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};

    bool pressed() const { return state_->pressed; }
    Graphic* target() const;
    // Sets the target's tint from the state; the canvas does this before drawing.
    void ApplyTint();

    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Pointer handling (GuiSystem).
    void SetPressed(bool pressed) { state_->pressed = pressed; }
    // Runs the press list if the button may be pressed now; returns whether it ran.
    bool Click();

private:
    struct State {
        bool pressed = false;
    };
    Fresh<State> state_;
};

}  // namespace grove
