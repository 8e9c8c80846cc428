// A window over the game, drawn by the desktop host for what a phone shows in a native window (a
// message dialog, the rate prompt): a dimmed backdrop that keeps presses from the game, a panel
// with an optional title, a message, and one or two buttons. The frame goes on while it is up.
// A press closes the window, then runs that button's operation.
#pragma once

#include <functional>
#include <string>

#include "host/scene/Component.h"

namespace grove {

class DialogWindow : public Component {
public:
    // Above the game's interface, below a full-screen advert.
    static constexpr int kSortingOrder = 31000;

    struct Contents {
        std::string title;          // empty: none
        std::string message;
        std::string positiveLabel;
        std::string negativeLabel;  // empty: a single button
        std::function<void()> onPositive;
        std::function<void()> onNegative;
    };

    // A new root object in `scene` showing `contents`.
    static DialogWindow* Create(Scene& scene, Contents contents);

    const Contents& contents() const { return contents_; }
    bool open() const { return !closed_ && !IsDestroyed(); }

    // A button of the window; the negative one only when it has two.
    void Press(bool positive);
    // Gone without an operation.
    void Close();

private:
    void Build();

    Contents contents_;
    bool closed_ = false;
};

}  // namespace grove
