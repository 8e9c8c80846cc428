// The desktop window with its OpenGL 3.3 core context (SDL2). Under SDL's offscreen video driver
// it needs no display, which is how screenshots are taken on machines without one.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace grove {

struct WindowOptions {
    std::string title = "Grove";
    int width = 540;  // in screen points; the drawable may have more pixels (high DPI)
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    // An OpenGL ES 3.0 context in place of desktop 3.3 core (what a phone build gets; used to
    // check that shaders stay within GLSL ES 3.00).
    bool es = false;
};

class Window {
public:
    // Null, with the reason in `why`, when there is no video device or no OpenGL 3.3 (ES 3.0).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* why = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Presents the frame. At most one presented frame is still being drawn when it returns.
    void Swap();
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // In pixels, what GL draws into.
    int drawableWidth() const;
    int drawableHeight() const;

    // "4.5 (Core Profile) Mesa 22.3.6", "llvmpipe (LLVM 15.0.6, 256 bits)"
    const std::string& glVersion() const { return gl_version_; }
    const std::string& glRenderer() const { return gl_renderer_; }
    // The video driver SDL chose ("x11", "wayland", "offscreen").
    std::string videoDriver() const;
    // For the program's event loop.
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* last_frame_ = nullptr;  // the GLsync of the frame presented last
    std::string gl_version_, gl_renderer_;
};

}  // namespace grove
