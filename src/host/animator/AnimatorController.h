// The states an Animator can play, each a named clip with a speed, and the state it starts in.
// Designers write it as a JSON asset:
//
//   {"defaultState": "Idle",
//    "states": [{"name": "Close", "speed": 1, "loop": false, "length": 0.5,
//                "tracks": [{"path": "Cover", "property": "localPosition.y", "curve": {"linear": [0, 12, 0.5, 0]}}],
//                "events": [{"time": 0.5, "call": "EventEndClose"}]}]}
//
// Curves take the forms of every designer curve (a list of keys, {"linear": ...}, {"constant": ...}).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/animator/AnimationClip.h"
#include "host/data/Assets.h"

namespace grove {

struct AnimatorState {
    std::string name;
    float speed = 1;
    AnimationClip clip;
};

class AnimatorController {
public:
    std::vector<AnimatorState> states;
    // Played when the animator is first shown; empty for none.
    std::string defaultState;

    const AnimatorState* Find(std::string_view name) const;
    AnimatorState& AddState(std::string name, AnimationClip clip, float speed = 1);

    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string& error);
};

template <>
struct AssetTraits<AnimatorController> {
    static constexpr const char* name = "animator controller";
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file, std::string& error) {
        return AnimatorController::Load(file, error);
    }
};

}  // namespace grove
