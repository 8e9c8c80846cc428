// Which image a pointer reaches, and when a button counts as pressed: through the headless host
// with touches fed as the window would.
#include <gtest/gtest.h>

#include <functional>

#include "host/gui/GuiFixture.h"
#include "host/gui/Mask.h"

namespace grove {
namespace {
using test::GuiFixture;
using test::Placement;

// Two 400 x 400 images on the reference screen, B on top and 200 to the right of A:
// A spans x 340..740, B spans x 540..940, both y 760..1160.
const Vec2 kOverlap{600, 960}, kOnlyA{400, 960}, kOnlyB{900, 960};

// Each case builds a fresh scene, runs one frame and asks Raycast directly, without feeding a
// touch. The first row is the reference: B wins the overlap. Later rows change B's flag, its
// visibility, its parent or the point.
TEST(Pointer, TopmostImageThatCatchesInputIsHit) {
    const struct {
        const char* name;
        bool bCatches, bShown, bMasked;
        Vec2 point;
        const char* expected;  // object hit, or "" for none
    } cases[] = {
        {"overlap goes to the later sibling", true, true, false, kOverlap, "B"},
        {"an image without the flag lets the pointer through", false, true, false, kOverlap, "A"},
        {"a hidden image lets the pointer through", true, false, false, kOverlap, "A"},
        {"nothing that catches input there", false, true, false, kOnlyB, ""},
        {"only the lower image there", true, true, false, kOnlyA, "A"},
        {"a mask cuts off the part outside it", true, true, true, kOverlap, "A"},
        {"inside the mask it still catches", true, true, true, kOnlyB, "B"},
    };
    for (const auto& c : cases) {
        GuiFixture f;
        SceneObject* canvas = f.MakeCanvas();
        f.AddImage(canvas, "A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
        SceneObject* parent = canvas;
        if (c.bMasked) {  // a window over x 700..1000 holding B
            // The centre of the window is 540 + 310 = 850, so a width of 300 gives 700..1000. The
            // overlap point at x 600 falls outside it and the point at x 900 inside.
            parent = f.Add(canvas, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {310, 0}, {300, 1000}});
            parent->AddComponent<Mask>();
        }
        // B is placed from its parent's centre: 540 + 200 = 740 on the canvas, or 850 - 110 = 740
        // in the window. Both give x 540..940, so the masked cases differ from the others only by
        // the mask.
        Image* b = f.AddImage(parent, "B", {{0.5f, 0.5f}, {0.5f, 0.5f}, {c.bMasked ? -110.0f : 200.0f, 0}, {400, 400}}, c.bCatches);
        b->gameObject().SetActive(c.bShown);
        // The frame runs after the hierarchy, the mask and the active flag are set, so the hit
        // test works on the finished scene.
        f.host.Step();
        GuiHit hit = f.gui().Raycast(c.point);
        // The hit is tested before its object is read, because a pointer over nothing has no
        // object to take a name from.
        EXPECT_EQ(hit ? hit.object->name : std::string(), c.expected) << c.name;
    }
}

TEST(Pointer, HitReachesTheButtonAndScrollViewAboveTheImage) {
    GuiFixture f;
    int clicks = 0;
    Button* button = f.AddButton(f.MakeCanvas(), "Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}}, clicks);
    // The icon is a child of the button and covers 515..565 around its centre, so the point fed
    // below meets the icon before the button's own image.
    f.AddImage(&button->gameObject(), "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    f.host.Step();
    GuiHit hit = f.gui().Raycast({540, 960});
    EXPECT_EQ(hit.object->name, "Icon");
    EXPECT_EQ(hit.button, button) << "the icon's press goes to its button";
    // Nothing above the icon in this scene is a scroll view, so that part of the hit stays null.
    EXPECT_EQ(hit.scroll, nullptr);
}

// Buttons A (left) and B (right) on one canvas; scenarios feed a pointer and count presses.
struct ButtonScene {
    GuiFixture f;
    // The buttons go on counting into these members after the constructor has returned, so a scene
    // has to stay where it was built and must not be copied or moved.
    int clicksA = 0, clicksB = 0;
    Button* a;
    Button* b;
    SceneObject* canvas;
    // The centres are 540 - 200 and 540 + 200. At 300 wide, A covers x 190..490 and B x 590..890,
    // both y 860..1060, so {540, 100} used by the cases is off both buttons.
    static constexpr Vec2 kA{340, 960}, kB{740, 960};
    ButtonScene() {
        canvas = f.MakeCanvas();
        a = f.AddButton(canvas, "A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {300, 200}}, clicksA);
        b = f.AddButton(canvas, "B", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {300, 200}}, clicksB);
        f.host.Step();
    }
    // A full-screen image on a layer above, as a screen transition's lock.
    void Cover(bool catchesInput) { f.AddImage(f.MakeCanvas(10, "Lock"), "Lock", test::FullScreen(), catchesInput); }
};

// Each scenario drives one fresh scene through a gesture and then compares both counters, so a
// press that went to the wrong button shows up as well as one that was lost.
TEST(Pointer, APressIsDownAndUpOnTheSameShownButton) {
    using S = ButtonScene;
    const struct {
        const char* name;
        std::function<void(S&)> play;
        int a, b;
    } cases[] = {
        {"tap on A", [](S& s) { s.f.Tap(S::kA); }, 1, 0},
        {"down on A, up on B", [](S& s) { s.f.Down(S::kA); s.f.Move(S::kB); s.f.Up(S::kB); }, 0, 0},
        {"down on B, up on A", [](S& s) { s.f.Down(S::kB); s.f.Up(S::kA); }, 0, 0},
        {"slide off A and back before lifting", [](S& s) { s.f.Down(S::kA); s.f.Move({540, 100}); s.f.Move(S::kA); s.f.Up(S::kA); }, 1, 0},
        {"down and up outside any button", [](S& s) { s.f.Tap({540, 100}); }, 0, 0},
        {"A hidden", [](S& s) { s.a->gameObject().SetActive(false); s.f.Tap(S::kA); }, 0, 0},
        {"A hidden while held", [](S& s) { s.f.Down(S::kA); s.a->gameObject().SetActive(false); s.f.Up(S::kA); }, 0, 0},
        {"A's canvas hidden", [](S& s) { s.canvas->SetActive(false); s.f.Tap(S::kA); }, 0, 0},
        {"A switched off", [](S& s) { s.a->SetEnabled(false); s.f.Tap(S::kA); }, 0, 0},
        {"A not interactable", [](S& s) { s.a->interactable = false; s.f.Tap(S::kA); }, 0, 0},
        {"covered by an input-catching image", [](S& s) { s.Cover(true); s.f.Tap(S::kA); }, 0, 0},
        {"covered by an image that lets input through", [](S& s) { s.Cover(false); s.f.Tap(S::kA); }, 1, 0},
        {"cover goes before the finger lifts", [](S& s) { s.f.Down(S::kA); s.Cover(true); s.f.Up(S::kA); }, 0, 0},
        {"touch cancelled", [](S& s) { s.f.Down(S::kA); s.f.input().TouchCancel(); s.f.host.Step(); }, 0, 0},
        {"mouse click", [](S& s) {
             // Both button changes are fed before any frame runs. Press and release take a frame
             // each, so the scenario has to step twice before the click can count.
             s.f.input().PointerMove(S::kB.x, S::kB.y);
             s.f.input().PointerButton(0, true);
             s.f.input().PointerButton(0, false);
             s.f.host.Step(2);
         }, 0, 1},
    };
    for (const auto& c : cases) {
        ButtonScene s;
        c.play(s);
        // One more frame after the gesture lets a press that is reported late still reach the
        // counters, which matters most for the cases that expect zero.
        s.f.host.Step();
        EXPECT_EQ(s.clicksA, c.a) << c.name;
        EXPECT_EQ(s.clicksB, c.b) << c.name;
    }
}

// Looks up the first item in the current draw list whose source object has the name. It runs no
// frame itself, so the caller must have stepped since the last change.
ColorRGBA DrawnColour(GuiFixture& f, const char* name) {
    for (const auto& item : f.gui().drawList().items)
        if (item.source && item.source->name == name) return item.color;
    // ADD_FAILURE records the failure without returning, which suits a function that has to hand
    // back a value; the caller then carries on with a default colour.
    ADD_FAILURE() << name << " is not drawn";
    return {};
}

TEST(Pointer, PressedAndDisabledButtonsTintTheirImage) {
    ButtonScene s;
    Image* image = s.a->gameObject().GetComponent<Image>();
    // A green of 0.5 shows that the tint multiplies the image's colour: a tint that replaced it
    // would give pressedColor.g and not half of it.
    image->color = {1, 0.5f, 1, 1};
    s.f.Down(ButtonScene::kA);
    ColorRGBA held = DrawnColour(s.f, "A");
    EXPECT_NEAR(held.g, 0.5f * s.a->pressedColor.g, 1e-6f);
    EXPECT_EQ(image->color, (ColorRGBA{1, 0.5f, 1, 1})) << "the designer's colour is kept";
    s.f.Move({540, 100});
    EXPECT_EQ(DrawnColour(s.f, "A"), image->color) << "not pressed while the pointer is off it";
    s.f.Up({540, 100});
    s.a->interactable = false;
    // The switch to not interactable reaches the draw list only with a new frame. The image's own
    // alpha is 1, so the drawn alpha equals that of disabledColor.
    s.f.host.Step();
    EXPECT_NEAR(DrawnColour(s.f, "A").a, s.a->disabledColor.a, 1e-6f);
}

}  // namespace
}  // namespace grove
