// The rate library: an object made without arguments whose ShowRate asks the platform to invite
// the player to rate the game, in the activity the game runs in. Nothing comes back; whether the
// prompt appears every time is the library's affair.
#pragma once

#include <functional>
#include <memory>

namespace grove {

class Host;

class RateLibrary {
public:
    using Factory = std::function<std::unique_ptr<RateLibrary>()>;

    virtual ~RateLibrary() = default;

    // `activity` is the host the game runs in: the window on the desktop.
    virtual void ShowRate(Host& activity) = 0;

    // A fresh object of the library; nullptr when the library cannot be reached.
    static std::unique_ptr<RateLibrary> Create();
    // How Create makes its objects; an empty factory puts the desktop library back.
    static void SetFactory(Factory factory);
};

}  // namespace grove
