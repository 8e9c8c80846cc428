// The phone's message dialog: a platform window with a message, an optional title, and one button
// or two (confirm and cancel), each with an operation run when it is pressed. Showing it never
// waits for the player: the operations are called back later.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace grove {

class MessageDialog {
public:
    enum class ButtonType { Ok, OkCancel };

    virtual ~MessageDialog() = default;

    // Labels of the dialogs shown from now on: the single (positive) button's, or both.
    virtual void SetButtonLabel(std::string positive) = 0;
    virtual void SetButtonLabel(std::string positive, std::string negative) = 0;
    // An empty title shows none; an empty operation does nothing when its button is pressed.
    virtual void ShowDialog(std::string_view message, std::string_view title, ButtonType type,
                            std::function<void()> onPositive, std::function<void()> onNegative) = 0;
    // Closes the dialog on the screen, if any, without running an operation.
    virtual void Dismiss() = 0;

    // The dialog in use: the desktop one, made on first use.
    static MessageDialog& Active();
    // Puts `dialog` in use and returns it; nullptr makes the next Active() build the default.
    static MessageDialog* SetActive(std::unique_ptr<MessageDialog> dialog);
};

}  // namespace grove
