#include "host/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace grove {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* why) {
    auto fail = [why](std::string reason) -> std::unique_ptr<Window> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video device: ") + SDL_GetError());
    // Hints and attributes must come before the window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    // From here on the Window's destructor undoes what was set up.
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    const std::string wanted = options.es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(wanted + " is not available: " + SDL_GetError());
    if (epoxy_gl_version() < (options.es ? 30 : 33) || epoxy_is_desktop_gl() == options.es)
        return fail(wanted + " is not available: the driver gives " + std::string(epoxy_is_desktop_gl() ? "" : "ES ") +
                    std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10));
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    w->gl_version_ = text(GL_VERSION);
    w->gl_renderer_ = text(GL_RENDERER);
    return w;
}

Window::~Window() {
    if (last_frame_) glDeleteSync(static_cast<GLsync>(last_frame_));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
    // A swap that does not wait (an offscreen surface, or no vsync) lets frames queue up in the
    // driver, and Mesa's software rasterizer makes room for each queued frame (about 256 KB a
    // frame, kept for the run). Waiting for the frame before this one keeps one frame drawing
    // while the next is built.
    if (last_frame_) {
        glClientWaitSync(static_cast<GLsync>(last_frame_), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
        glDeleteSync(static_cast<GLsync>(last_frame_));
    }
    last_frame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace grove
