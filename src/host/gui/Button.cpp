/*
 * Shows a button's state as a tint on its target graphic and runs its click list when the button
 * is usable.
 */
#include "host/gui/Button.h"

#include "host/data/FieldVisitor.h"
#include "host/gui/Graphic.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"

namespace grove {

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    // Not interactable wins over pressed, so a button switched off while held shows disabledColor.
    if (Graphic* g = target()) g->SetTint(!interactable ? disabledColor : state_->pressed ? pressedColor : normalColor);
}

void Button::OnDisable() {
    GuiComponent::OnDisable();
    // Otherwise a button hidden while held would come back looking pressed.
    state_->pressed = false;
    // A target on another object may stay in view: leave it untinted.
    if (Graphic* g = target()) g->SetTint(ColorRGBA::White());
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

void Button::Fields(FieldVisitor& v) {
    v("onClick", onClick);
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

GROVE_COMPONENT(Button)

}  // namespace grove
