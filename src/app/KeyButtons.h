// Keys that press the interface's buttons the way a finger does. Each key names a list of button
// objects by path (settings "keys.<key>", such as "keys.Escape"); the first of them whose button
// is shown, can be pressed and is the topmost thing at its own centre gets a tap there. Whatever
// would stop a finger (a transition's cover over the screen) stops the key as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grove {

class Host;

class KeyButtons {
public:
    // The finger the taps use, apart from the mouse's and from the first real fingers.
    static constexpr int kFinger = 9;

    // Taps the button for `key`; returns the path of the object tapped, or empty when none of
    // its buttons can be pressed now.
    static std::string Press(Host& host, std::string_view key);
    static std::vector<std::string> PathsFor(std::string_view key);
};

}  // namespace grove
