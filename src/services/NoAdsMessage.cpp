/*
 * Sets the button label before opening the dialog, then passes the localized text, an empty second
 * string and a handler for the one button.
 */
#include "services/NoAdsMessage.h"

#include "host/runtime/Log.h"
#include "host/services/MessageDialog.h"
#include "localization/LocalizationManager.h"

namespace grove {

void NoAdsMessage::Show() {
    MessageDialog& dialog = MessageDialog::Active();
    dialog.SetButtonLabel("OK");
    dialog.ShowDialog(LocalizationManager::Shared().GetText("NoAds"), "", MessageDialog::ButtonType::Ok,
                      [] { Log::Debug("DIALOG", "OK"); }, nullptr);
}

}  // namespace grove
