#include "host/services/MessageDialog.h"

#include "host/runtime/Shared.h"
#include "host/services/DesktopMessageDialog.h"

namespace grove {
namespace {
std::unique_ptr<MessageDialog> active;
bool madeByDefault = false;  // by Active(), not put in use with SetActive
}

MessageDialog& MessageDialog::Active() {
    if (!active) {
        active = std::make_unique<DesktopMessageDialog>();
        madeByDefault = true;
        // The default is the app's own, made for this run's host: a restart starts afresh. One put
        // in use with SetActive belongs to whoever put it there, and stays.
        SharedInstances::OnReset([] {
            if (madeByDefault) active.reset();
            madeByDefault = false;
        });
    }
    return *active;
}

MessageDialog* MessageDialog::SetActive(std::unique_ptr<MessageDialog> dialog) {
    madeByDefault = false;
    active = std::move(dialog);
    return active.get();
}

}  // namespace grove
