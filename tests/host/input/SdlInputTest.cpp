// SDL's window events become bottom-up pixel touches: the mouse as finger 0, touch screen
// fingers beside it, and SDL's own mouse copies of fingers left out.
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/input/InputSystem.h"
#include "host/input/SdlInput.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, WindowPointsBecomeBottomUpPixelsAndFingersShareTheIds) {
    HeadlessHost host;
    InputSystem& in = *host.GetSystem<InputSystem>();
    SdlInput sdl;
    sdl.SetWindowSize(100, 200, 200, 400);  // a high-density screen: two pixels a unit

    sdl.Feed(in, MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
    sdl.Feed(in, Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    sdl.Feed(in, MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID));  // SDL's copy of the finger
    host.Step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{20, 399})) << "the top row is the highest pixel row";
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    EXPECT_EQ(in.GetTouch(1).position, (Vec2{100, 300}));

    sdl.Feed(in, Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.Feed(in, focus);
    host.Step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled) << "a press held while the window lost focus";
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace grove
