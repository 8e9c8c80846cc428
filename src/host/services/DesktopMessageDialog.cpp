/*
 * Fills a DialogWindow's contents from the stored labels and the caller's texts and operations,
 * and keeps a reference to the latest window. The labels persist between dialogs and are copied in
 * when one is shown, so changing them leaves an open dialog as it is.
 */
#include "host/services/DesktopMessageDialog.h"

#include "host/runtime/Host.h"

namespace grove {

void DesktopMessageDialog::SetButtonLabel(std::string positive) { positive_ = std::move(positive); }

void DesktopMessageDialog::SetButtonLabel(std::string positive, std::string negative) {
    positive_ = std::move(positive);
    negative_ = std::move(negative);
}

void DesktopMessageDialog::ShowDialog(std::string_view message, std::string_view title, ButtonType type,
                                      std::function<void()> onPositive, std::function<void()> onNegative) {
    Host* host = Host::Current();
    if (!host) return;
    // Closes the earlier dialog without running its operations. It comes after the host check, so
    // a call with no host leaves things untouched.
    Dismiss();
    DialogWindow::Contents contents;
    contents.title = title;
    contents.message = message;
    contents.positiveLabel = positive_;
    contents.onPositive = std::move(onPositive);
    // For Ok the negative label stays empty, which is how DialogWindow knows to build a single
    // button; onNegative is then dropped.
    if (type == ButtonType::OkCancel) {
        contents.negativeLabel = negative_;
        contents.onNegative = std::move(onNegative);
    }
    window_ = DialogWindow::Create(host->scene(), std::move(contents));
}

void DesktopMessageDialog::Dismiss() {
    if (DialogWindow* w = Showing()) w->Close();
}

DialogWindow* DesktopMessageDialog::Showing() const {
    DialogWindow* w = window_.get();
    return w && w->open() ? w : nullptr;
}

}  // namespace grove
