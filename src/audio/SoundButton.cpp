/*
 * Ties a button's press to the shared sound setting. The first frame adds PressSound to the
 * button's press list and sets the picture from the current setting; each press then flips the
 * setting and picks the picture again. Call reaches the same two steps by name.
 */
#include "audio/SoundButton.h"

#include "audio/SoundController.h"
#include "host/gui/Button.h"
#include "host/gui/Image.h"
#include "host/runtime/Callback.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

GROVE_COMPONENT(SoundButton)

void SoundButton::OnFirstFrame() {
    // Without a Button nothing is hooked up, but the picture is still set.
    if (Button* button = GetComponent<Button>()) button->onClick.Add(Callback(this, [this] { PressSound(); }));
    SetShowButtonSound();
}

// The click comes after the toggle: switching sound off has already muted the click source.
void SoundButton::PressSound() {
    SoundController::Shared().SetSound();
    SetShowButtonSound();
    SoundController::Shared().Click();
}

void SoundButton::SetShowButtonSound() {
    if (Image* image = GetComponent<Image>())
        image->sprite = SoundController::Shared().GetSoundEnable() ? SpriteSoundOn : SpriteSoundOff;
}

bool SoundButton::Call(std::string_view operation) {
    if (operation == "PressSound") PressSound();
    else if (operation == "SetShowButtonSound") SetShowButtonSound();
    else return false;
    return true;
}

void SoundButton::Fields(FieldVisitor& v) {
    v("SpriteSoundOn", SpriteSoundOn);
    v("SpriteSoundOff", SpriteSoundOff);
}

}  // namespace grove
