/*
 * Counts rating requests and shows at most one prompt at a time, in the system's language. The
 * count and the prompt live in a shared instance, not in the library object, so every object sees
 * the same state and the static queries can read it.
 */
#include "host/services/DesktopRateLibrary.h"

#include "host/data/SystemLanguage.h"
#include "host/runtime/Host.h"
#include "host/runtime/Shared.h"
#include "host/services/DialogWindow.h"

namespace grove {
namespace {
// The library's own memory across its objects, as a platform service keeps it.
struct Memory {
    int requests = 0;
    Ref<DialogWindow> prompt;
};
}  // namespace

void DesktopRateLibrary::ShowRate(Host& activity) {
    Memory& memory = SharedInstance<Memory>::Get();
    // Counted before the check for an open prompt, so two requests in a row give a count of 2 but
    // one window.
    ++memory.requests;
    if (Showing()) return;
    DialogWindow::Contents contents;
    const Texts& texts = CurrentTexts();
    contents.title = texts.title;
    contents.message = texts.message;
    contents.positiveLabel = texts.rateLabel;
    contents.negativeLabel = texts.laterLabel;
    // Neither operation is set, so a press on either button only closes the window.
    memory.prompt = DialogWindow::Create(activity.scene(), std::move(contents));
}

const DesktopRateLibrary::Texts& DesktopRateLibrary::CurrentTexts() {
    return SystemLocale::Current() == SystemLanguage::Russian ? kRussian : kEnglish;
}

int DesktopRateLibrary::Requests() {
    // Asks whether the memory exists first; before any request the answer is simply 0.
    return SharedInstance<Memory>::Exists() ? SharedInstance<Memory>::Get().requests : 0;
}

DialogWindow* DesktopRateLibrary::Showing() {
    if (!SharedInstance<Memory>::Exists()) return nullptr;
    DialogWindow* w = SharedInstance<Memory>::Get().prompt.get();
    return w && w->open() ? w : nullptr;
}

}  // namespace grove
