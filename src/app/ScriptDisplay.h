// The picture for a scenario played without --headless: one window for the whole run (it outlives
// every restart of the app), a GL renderer on each start, and the window's own events dropped so
// that a player's mouse cannot touch a scripted game. The window is the size of the reference
// screen, 1080 x 1920, so that a script's screen points mean the same with and without it; under
// SDL's offscreen driver it needs no display.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "host/render/Window.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {

class ScriptDisplay {
public:
    // Null, with the reason, when no window with OpenGL can be opened.
    static std::unique_ptr<ScriptDisplay> Open(std::string& why);

    // Makes `host` draw into the window: its screen size becomes the window's, and it gets a
    // renderer. Returns false, with the reason, when the renderer cannot be made (the host stays
    // headless).
    bool Attach(HeadlessHost& host, std::string& why);

private:
    explicit ScriptDisplay(std::unique_ptr<Window> window) : window_(std::move(window)) {}
    std::unique_ptr<Window> window_;
};

}  // namespace grove
