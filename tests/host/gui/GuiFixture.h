// Small interface scenes built in code on a headless host: canvases, rectangles, images and
// buttons, and pointer taps fed the way the desktop window feeds them.
#pragma once

#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/runtime/HeadlessHost.h"

namespace grove::test {

// Units are canvas units, not pixels. Left at its defaults, it is a 100 x 100 box centred in its
// parent.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// With the anchors in opposite corners, sizeDelta is added to the parent's size, so zero means
// exactly the parent's rectangle.
inline Placement FullScreen() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }

// Building a scene only creates objects and sets fields. Screen rectangles and the draw list are
// read after a host.Step().
class GuiFixture {
public:
    // The default screen equals the 1080 x 1920 reference that the tests use, so one canvas unit
    // is one pixel unless a test picks another size.
    explicit GuiFixture(int width = 1080, int height = 1920) {
        host.screenWidth = width;
        host.screenHeight = height;
    }

    SceneObject* MakeCanvas(int sortingOrder = 0, const char* name = "Canvas") {
        SceneObject* o = host.scene().CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // The parent is the canvas object or anything placed under it, and the placement is relative
    // to it.
    SceneObject* Add(SceneObject* parent, const char* name, const Placement& p = {}) {
        SceneObject* o = host.scene().CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->anchoredPosition = p.anchoredPosition;
        rt->sizeDelta = p.sizeDelta;
        rt->pivot = p.pivot;
        return o;
    }
    Image* AddImage(SceneObject* parent, const char* name, const Placement& p = {}, bool catchesInput = true) {
        auto* image = Add(parent, name, p)->AddComponent<Image>();
        image->raycastTarget = catchesInput;
        return image;
    }
    // An image with a button that counts its presses in `clicks`.
    Button* AddButton(SceneObject* parent, const char* name, const Placement& p, int& clicks) {
        auto* b = AddImage(parent, name, p)->gameObject().AddComponent<Button>();
        // The counter is captured by reference, so it must stay alive for as long as the button
        // can be pressed.
        b->onClick.Add(Callback([&clicks] { ++clicks; }));
        return b;
    }

    InputSystem& input() { return *host.GetSystem<InputSystem>(); }
    GuiSystem& gui() { return *host.GetSystem<GuiSystem>(); }
    // The object must have a RectTransform, as those returned by Add do.
    RectTransform& rect(SceneObject* o) { return *o->GetComponent<RectTransform>(); }

    // Each pointer event gets a frame of its own, so a Tap spans two frames and the press is
    // handled before the release arrives.
    void Down(Vec2 p) { input().TouchDown(p.x, p.y); host.Step(); }
    void Move(Vec2 p) { input().TouchMove(p.x, p.y); host.Step(); }
    void Up(Vec2 p) { input().TouchUp(p.x, p.y); host.Step(); }
    void Tap(Vec2 p) { Down(p); Up(p); }

    HeadlessHost host;
};

}  // namespace grove::test
