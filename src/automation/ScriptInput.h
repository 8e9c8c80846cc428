// A scenario's finger: touches fed to the host's input system and played out frame by frame, the
// way the desktop window feeds the mouse. Nothing is delivered to a target directly: what the
// finger reaches is what the game's own dispatchers (the interface, the level's touch camera)
// pick, so a covered or hidden button is not pressed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Math.h"

namespace grove {

class ScriptInput {
public:
    // `notes` takes what a scenario writer should know but that does not stop the script.
    ScriptInput(HeadlessHost& app, std::ostream& notes) : app_(app), notes_(notes) {}

    // Down in one frame, up in the next. Screen pixels, origin bottom-left.
    std::optional<std::string> Tap(Vec2 point);
    // Down at `from`, moving in a straight line to `to` over `seconds` (a move every frame), up.
    std::optional<std::string> Drag(Vec2 from, Vec2 to, double seconds);
    // A tap at the centre of the button on the object at `path`, as laid out now. A button that
    // is hidden or covered is still tapped at its place (and is not pressed); a note says what the
    // finger reaches instead.
    std::optional<std::string> Press(const std::string& path);
    // A tap at the screen point of the scene object at `path` (its position through the main
    // camera), where the level's touch dispatcher picks whatever lies under it.
    std::optional<std::string> TapObject(const std::string& path);

private:
    std::optional<std::string> OnScreen(Vec2 point) const;

    HeadlessHost& app_;
    std::ostream& notes_;
};

}  // namespace grove
