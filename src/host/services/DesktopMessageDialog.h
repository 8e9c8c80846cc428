// The message dialog on the desktop: a DialogWindow on the running host's screen. A new dialog
// replaces one still open; with no host running, nothing is shown.
#pragma once

#include "host/scene/Object.h"
#include "host/services/DialogWindow.h"
#include "host/services/MessageDialog.h"

namespace grove {

class DesktopMessageDialog : public MessageDialog {
public:
    void SetButtonLabel(std::string positive) override;
    void SetButtonLabel(std::string positive, std::string negative) override;
    void ShowDialog(std::string_view message, std::string_view title, ButtonType type,
                    std::function<void()> onPositive, std::function<void()> onNegative) override;
    void Dismiss() override;

    // The dialog on the screen, or nullptr.
    DialogWindow* Showing() const;

private:
    std::string positive_ = "OK";
    std::string negative_ = "Cancel";
    Ref<DialogWindow> window_;
};

}  // namespace grove
