/*
 * Turns points and object paths into touches, stepping the app between them so that a call returns
 * only after its gesture has played out. Press and TapObject work out a screen point and hand it
 * to Tap; Drag takes its points as given. A returned string is the reason no touch was sent. An
 * empty result means the gesture ran, or that Press had no place to tap and left a note instead.
 */
#include "automation/ScriptInput.h"

#include <cmath>
#include <ostream>

#include "automation/ObjectPath.h"
#include "host/gui/Button.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/render/Camera.h"

namespace grove {
namespace {
constexpr int kFinger = 0;  // the first touch, which is also the mouse

std::string Point(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g %g", p.x, p.y);
    return text;
}
}  // namespace

// Also checks for the input system, which is why Tap and Drag may dereference it unchecked after
// this passes. The far edges are outside: on a screen 800 wide, x = 799.5 passes and x = 800 does
// not.
std::optional<std::string> ScriptInput::OnScreen(Vec2 p) const {
    if (!app_.GetSystem<InputSystem>()) return "this host has no touch input";
    if (p.x < 0 || p.y < 0 || p.x >= float(app_.screenWidth) || p.y >= float(app_.screenHeight))
        return Point(p) + " is off the " + std::to_string(app_.screenWidth) + " x " + std::to_string(app_.screenHeight) + " screen";
    return std::nullopt;
}

std::optional<std::string> ScriptInput::Tap(Vec2 point) {
    if (auto why = OnScreen(point)) return why;
    InputSystem& input = *app_.GetSystem<InputSystem>();
    // The step between down and up lets the game see the finger held for a frame; the step after
    // up lets it handle the release before the next command.
    input.TouchDown(point.x, point.y, kFinger);
    app_.Step();
    input.TouchUp(point.x, point.y, kFinger);
    app_.Step();
    return std::nullopt;
}

std::optional<std::string> ScriptInput::Drag(Vec2 from, Vec2 to, double seconds) {
    if (auto why = OnScreen(from)) return why;
    if (auto why = OnScreen(to)) return why;
    InputSystem& input = *app_.GetSystem<InputSystem>();
    // One move a frame, rounded to the nearest: 0.25 s at a delta of 0.02 s is 12.5, so 13 moves
    // and 15 frames with the down and up. At least one move keeps the division below valid when
    // seconds is 0.
    const int moves = std::max(1, int(std::lround(seconds / app_.delta())));
    input.TouchDown(from.x, from.y, kFinger);
    app_.Step();
    for (int i = 1; i <= moves; ++i) {
        const Vec2 at = from + (to - from) * (float(i) / float(moves));
        input.TouchMove(at.x, at.y, kFinger);
        app_.Step();
    }
    input.TouchUp(to.x, to.y, kFinger);
    app_.Step();
    return std::nullopt;
}

std::optional<std::string> ScriptInput::TapObject(const std::string& path) {
    SceneObject* object = ObjectPath::Find(app_.scene(), path);
    if (!object) return "no object at " + path;
    const Camera* camera = Camera::main();
    if (!camera) return "the scene has no camera to find " + path + " on the screen";
    const Vec3 screen = camera->WorldToScreenPoint(object->transform().position());
    // Checked before x and y are used, since a point behind the camera has no meaningful place on
    // the screen.
    if (!(screen.z > 0)) return path + " is behind the camera";
    const Vec2 point{screen.x, screen.y};
    if (auto why = OnScreen(point)) return path + ": " + *why;
    if (!object->activeInHierarchy()) notes_ << "tap " << path << ": it is hidden; tapping at its place\n";
    return Tap(point);
}

std::optional<std::string> ScriptInput::Press(const std::string& path) {
    SceneObject* object = ObjectPath::Find(app_.scene(), path);
    if (!object) return "no object at " + path;
    Button* button = nullptr;
    // The cast also matches classes derived from Button; if none matches, the last failed cast
    // leaves the pointer null.
    for (auto& c : object->components())
        if ((button = dynamic_cast<Button*>(c.get()))) break;
    auto* rect = object->GetComponent<RectTransform>();
    if (!button || !rect) return path + " is not an interface button (it needs a RectTransform and a Button)";
    GuiSystem* gui = app_.GetSystem<GuiSystem>();
    if (!gui) return "this host has no interface";
    // The layout must be current before the rectangle is read, or the tap could land where the
    // button used to be.
    gui->UpdateLayout();
    if (!rect->laidOut()) {
        notes_ << "press " << path << ": it has not been on screen yet, so it has no place to tap; nothing was touched\n";
        return std::nullopt;
    }
    const Vec2 centre = rect->screenRect().center();
    // The raycast only serves the notes: the tap below goes ahead whatever it finds.
    const GuiHit hit = gui->Raycast(centre);
    if (hit.button != button)
        notes_ << "press " << path << ": at " << Point(centre) << " the finger reaches "
               << (hit.object ? ObjectPath::Of(*hit.object) : std::string("nothing of the interface"))
               << (object->activeInHierarchy() ? "" : " (the button is hidden)") << "\n";
    else if (!button->interactable)
        notes_ << "press " << path << ": the button is not interactable\n";
    return Tap(centre);
}

}  // namespace grove
