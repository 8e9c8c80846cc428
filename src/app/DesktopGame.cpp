/*
 * Opens the window, builds the host with its sound and renderer, loads the start scene and then
 * ticks the host until quit, the frame limit or the screenshot. The order in Run matters: SDL's
 * driver is chosen before the window opens, the renderer needs the window, and the scene loads
 * into a host that already has both. Session then runs the loop and passes SDL's events on.
 * Preferences are saved last, once the scene is cleared and the host is gone.
 */
#include "app/DesktopGame.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>

#include "app/CommandLine.h"
#include "app/KeyButtons.h"
#include "app/StartScene.h"
#include "app/StartupTimings.h"
#include "host/input/InputSystem.h"
#include "host/input/SdlInput.h"
#include "host/render/GlRenderer.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/OpenAlAudioDevice.h"
#include "host/render/Window.h"
#include "host/runtime/Host.h"
#include "host/store/PreferenceStore.h"

namespace grove {
namespace {

constexpr int kNoDisplay = 3;
constexpr int kNoOpenGl = 4;
constexpr double kFallbackFrame = 1.0 / 60;  // when the driver does not wait for the display

void SayNoDisplay(const char* detail) {
    std::fprintf(stderr,
                 "grove: no display to open a window on (%s); run `grove --headless` to play without one, "
                 "or `xvfb-run grove` for a virtual display\n",
                 detail);
}

// A variable set to an empty string counts as not set. Naming an SDL driver is enough, as some of
// them need no display.
bool DisplayNamed() {
#if defined(__linux__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

// The window's size in SDL's units and in pixels, to the host and to the touch conversion.
void FollowWindow(Window& window, Host& host, SdlInput& input) {
    int w = 0, h = 0;
    // The two sizes can differ on a dense screen, for example 540x960 units over 1080x1920 pixels.
    // The input side gets both so that it can convert between them.
    SDL_GetWindowSize(window.sdl(), &w, &h);
    host.screenWidth = window.drawableWidth();
    host.screenHeight = window.drawableHeight();
    input.SetWindowSize(w, h, host.screenWidth, host.screenHeight);
}

// Keeps references only, so the command line, window, host and renderer must outlive it. The host
// must already have an InputSystem, because the constructor dereferences it.
class Session {
public:
    Session(const CommandLine& cl, Window& window, Host& host, GlRenderer& renderer)
        : cl_(cl), window_(window), host_(host), renderer_(renderer), input_(*host.GetSystem<InputSystem>()) {}

    int Play();
    int Screenshot();

private:
    // Returns false on quit.
    bool HandleEvents();
    void OnKey(const SDL_KeyboardEvent& key);
    void OnWindow(const SDL_WindowEvent& e);

    const CommandLine& cl_;
    Window& window_;
    Host& host_;
    GlRenderer& renderer_;
    InputSystem& input_;
    SdlInput sdl_input_;
    bool paused_ = false;
};

int Session::Play() {
    FollowWindow(window_, host_, sdl_input_);
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; cl_.frames < 0 || frame < cl_.frames; ++frame) {
        if (!HandleEvents()) break;
        // The wait is given no event to fill, so one that ends it stays queued for HandleEvents.
        // With none, a round lasts about 100 ms and the streamed sound is fed once in each.
        if (paused_) {
            // Minimised: nothing to draw, and no time passes for the game. Sounds already playing
            // go on (OpenAL plays them by itself); a streamed one is kept fed so it does not run dry.
            SDL_WaitEventTimeout(nullptr, 100);
            if (auto* audio = host_.GetSystem<AudioSystem>()) audio->device().EndFrame();
            // Restarting the clock keeps the minimised time out of the first step after the window
            // returns.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        // Time is measured from the start of one tick to the start of the next, so the delay below
        // counts towards the next step.
        const Uint64 now = SDL_GetPerformanceCounter();
        host_.Tick(float(double(now - last) / frequency));
        last = now;
        // With a swap interval of 0 nothing paces the loop, so it sleeps for the rest of the
        // frame. After 6 ms of work 10.67 ms remain, cut to a delay of 10.
        if (SDL_GL_GetSwapInterval() == 0) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < kFallbackFrame) SDL_Delay(Uint32((kFallbackFrame - spent) * 1000));
        }
    }
    return 0;
}

int Session::Screenshot() {
    FollowWindow(window_, host_, sdl_input_);
    renderer_.swapAfterDraw = false;
    // The frame whose time reaches --at; the first frame for 0.
    const int frames = std::max(1, int(std::ceil(cl_.at / cl_.delta - 1e-6)));
    // At the default 1/60 s, --at 0.5 gives 30 frames, of which only the last is written. The 1e-6
    // taken off before rounding up keeps a quotient a hair above 30 from becoming 31.
    for (int i = 0; i < frames; ++i) {
        // Events are pumped and thrown away, so that a stray key or pointer cannot change the
        // picture.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (i == frames - 1) renderer_.RequestScreenshot(cl_.screenshot);
        host_.Tick(float(cl_.delta));
    }
    if (!renderer_.screenshotError().empty()) {
        std::fprintf(stderr, "grove: cannot write %s: %s\n", cl_.screenshot.c_str(), renderer_.screenshotError().c_str());
        return 1;
    }
    // The time printed is that of the frame drawn, not the one asked for: --at 0 with 60 frames
    // per second prints 0.02 s.
    std::printf("grove: wrote %s (%dx%d, %.2f s)\n", cl_.screenshot.c_str(), renderer_.capture().width,
                renderer_.capture().height, double(frames) * cl_.delta);
    return 0;
}

bool Session::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_KEYDOWN:
                OnKey(e.key);
                break;
            case SDL_WINDOWEVENT:
                OnWindow(e.window);
                sdl_input_.Feed(input_, e);  // a focus loss cancels the touches held
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                host_.SetPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                host_.SetPause(false);
                break;
            default:
                sdl_input_.Feed(input_, e);
        }
    }
    return true;
}

void Session::OnKey(const SDL_KeyboardEvent& key) {
    // A held key sends repeats; without this check, holding F11 would keep switching the window
    // back and forth.
    if (key.repeat) return;
    const SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_F11 || (k == SDLK_RETURN && (key.keysym.mod & KMOD_ALT))) {
        window_.SetFullscreen(!window_.fullscreen());
        FollowWindow(window_, host_, sdl_input_);
    } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        KeyButtons::Press(host_, "Escape");
    } else if (k == SDLK_r) {
        KeyButtons::Press(host_, "R");
    }
}

void Session::OnWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            FollowWindow(window_, host_, sdl_input_);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            host_.SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            host_.SetFocus(false);
            break;
        // The flag pairs the host's pause calls. SDL can also report a window as shown or restored
        // when it was not minimised, and the host would then get a resume without a pause.
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!paused_) host_.SetPause(true);
            paused_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (paused_) host_.SetPause(false);
            paused_ = false;
            break;
        default:
            break;
    }
}

}  // namespace

int DesktopGame::Run(const CommandLine& cl) {
    // The offscreen driver is only a default: with overwrite at 0, a driver already named in the
    // environment stays. Setting it before DisplayNamed lets a screenshot pass that check without
    // a display.
    const bool screenshot = !cl.screenshot.empty();
    // A screenshot needs no display: SDL's offscreen driver gives a GL context over Mesa.
    if (screenshot) setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    if (!DisplayNamed()) {
        SayNoDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
        return kNoDisplay;
    }
#if defined(__linux__)
    // Only the drivers of the display that is named, so that a display that cannot be reached
    // gives one clear line and not SDL's probing of the others (nor its silent offscreen fallback).
    if (!std::getenv("SDL_VIDEODRIVER")) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    }
#endif
    // The sound device opens while the window does (each takes milliseconds, and neither needs
    // the other); the host takes it, or the reason there is none, once the window is up.
    struct OpenedAudio {
        std::unique_ptr<AudioDevice> device;
        std::string why;
    };
    std::future<OpenedAudio> audio;
    if (!screenshot) {
        // The async policy starts the thread at once, where the default one may put the work off
        // until get(). The future's destructor waits for the thread, so an early return below does
        // not leave it running.
        audio = std::async(std::launch::async, [] {
            OpenedAudio opened;
            opened.device = OpenAlAudioDevice::OpenDefault(&opened.why);
            return opened;
        });
    }
    WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.hidden = screenshot;
    options.vsync = !screenshot;
    std::string why;
    auto window = Window::Open(options, &why);
    if (!window) {
        // The word "OpenGL" in the reason decides between the two exit codes, so a change to the
        // messages of Window::Open must keep it.
        if (why.find("OpenGL") != std::string::npos) {
            std::fprintf(stderr, "grove: %s; Grove needs OpenGL 3.3 (update the graphics driver, or run `grove --headless`)\n",
                         why.c_str());
            return kNoOpenGl;
        }
        SayNoDisplay(why.c_str());
        return kNoDisplay;
    }
    // No driver was asked for, so offscreen here would mean a game that runs where nobody can see
    // it.
    if (!screenshot && !std::getenv("SDL_VIDEODRIVER") && window->videoDriver() == "offscreen") {
        SayNoDisplay("only SDL's offscreen driver is available");
        return kNoDisplay;
    }
    if (cl.fullscreen) window->SetFullscreen(true);
    StartupTimings::Mark("window");

    // The inner block destroys the host, and with it the renderer it owns, while the window is
    // still open.
    int code = 0;
    {
        auto takeAudio = [&audio](std::string* why) {
            // get() waits until the device has been opened and may be called only once on this
            // future.
            OpenedAudio opened = audio.get();
            if (why) *why = opened.why;
            return std::move(opened.device);
        };
        Host host(screenshot ? AudioBackend::Null : AudioBackend::Auto, takeAudio);
        StartupTimings::Mark("host");
        auto gl = GlRenderer::Create(*window, &why);
        if (!gl) {
            std::fprintf(stderr, "grove: the OpenGL renderer cannot start: %s\n", why.c_str());
            return kNoOpenGl;
        }
        // The host takes ownership; the plain pointer kept for Session is good for as long as the
        // host lives.
        GlRenderer* renderer = host.AddSystem(std::move(gl));
        StartupTimings::Mark("renderer");
        host.screenWidth = window->drawableWidth();
        host.screenHeight = window->drawableHeight();
        if (!StartScene::Load(host, cl.scene, why)) {
            std::fprintf(stderr, "grove: the scene does not load: %s\n", why.c_str());
            return 1;
        }
        StartupTimings::Mark("scene");
        StartupTimings::Watch(host, /*drawn=*/true);
        Session session(cl, *window, host, *renderer);
        code = screenshot ? session.Screenshot() : session.Play();
        host.scene().Clear();  // destroy hooks may still write preferences
    }
    PreferenceStore::Active().Save();
    return code;
}

}  // namespace grove
