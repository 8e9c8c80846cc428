/*
 * Opens the scenario window and fits a host with what it needs to draw there. Open comes first,
 * then Attach for each host; the window belongs to the ScriptDisplay, which must therefore outlive
 * the renderers it hands out.
 */
#include "app/ScriptDisplay.h"

#include <SDL.h>

#include "host/render/GlRenderer.h"

namespace grove {
namespace {

// Drains the window's events every frame: the window stays responsive, and nothing but the
// script touches the game.
class DropWindowEvents : public HostSystem {
public:
    void Input() override {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

}  // namespace

std::unique_ptr<ScriptDisplay> ScriptDisplay::Open(std::string& why) {
    WindowOptions options;
    options.title = "Grove (scenario)";
    options.width = 1080;
    options.height = 1920;
    options.resizable = false;
    options.vsync = false;
    auto window = Window::Open(options, &why);
    if (!window) return nullptr;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<ScriptDisplay>(new ScriptDisplay(std::move(window)));
}

bool ScriptDisplay::Attach(HeadlessHost& host, std::string& why) {
    // Made first, so that a failure returns before the host has been changed.
    auto renderer = GlRenderer::Create(*window_, &why);
    if (!renderer) return false;
    host.screenWidth = window_->drawableWidth();
    host.screenHeight = window_->drawableHeight();
    host.AddSystem(std::make_unique<DropWindowEvents>());
    host.AddSystem(std::move(renderer));
    return true;
}

}  // namespace grove
