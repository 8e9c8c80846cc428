#include "host/services/MessageDialog.h"

#include "host/services/DesktopMessageDialog.h"

namespace grove {
namespace {
std::unique_ptr<MessageDialog> active;
}

MessageDialog& MessageDialog::Active() {
    if (!active) active = std::make_unique<DesktopMessageDialog>();
    return *active;
}

MessageDialog* MessageDialog::SetActive(std::unique_ptr<MessageDialog> dialog) {
    active = std::move(dialog);
    return active.get();
}

}  // namespace grove
