// Plays the states of an AnimatorController on its object: each frame it moves the playing state's
// clip on by the frame's delta times the state's speed, writes the tracks' values, and calls the
// events whose moments were passed. A hidden object's animator stands still. A state that does not
// loop writes its end values once when it reaches its end and then leaves the properties alone.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/animator/AnimatorController.h"
#include "host/scene/Component.h"

namespace grove {

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;

    // Plays a state from its start. The state that is already running runs on; one that has
    // finished starts again. With normalizedTime >= 0 the state starts at that point in any case.
    // An unknown name is reported and changes nothing. The first values are written, and events
    // at the start called, at the next frame.
    void Play(std::string_view state, float normalizedTime = -1);
    bool HasState(std::string_view state) const;

    // Empty before the first Play (and until the default state starts on the first frame).
    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return !currentState().empty() && currentState() == state; }
    // Seconds into the state; a looping state keeps counting past its length.
    float time() const { return rt_.time; }
    // time / length: 1 when a state that does not loop has finished; past 1 for loops.
    float normalizedTime() const;
    bool isFinished() const { return rt_.finished; }

    // Advances by `dt` seconds of game time; the frame hook calls it with the frame's delta.
    void Update(float dt);

    void OnFrame() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Binding {
        std::size_t track = 0;
        Ref<SceneObject> target;
        int kind = 0;  // AnimationClip::TransformProperty
        int axis = 0;
        int rotation = -1;    // index into Runtime::rotations
        Ref<Component> owner;  // the Animatable component of a channel track
    };
    // The angles a rotation track writes into: the target's own at the start, with the animated
    // axes replaced, so that reading angles back never flips an axis mid-animation.
    struct RotationBase {
        Ref<SceneObject> target;
        Vec3 angles;
        bool dirty = false;
    };
    // What playing leaves behind. A clone starts with nothing playing.
    struct Runtime {
        std::shared_ptr<AnimatorController> playing;  // keeps `state` alive
        const AnimatorState* state = nullptr;
        float time = 0;
        bool fresh = false;  // no frame yet since Play: events at the start time are due
        bool finished = false;
        bool end_written = false;
        unsigned generation = 0;  // grows on every Play, so that an event's Play stops the old state
        std::vector<Binding> bindings;
        std::vector<RotationBase> rotations;
        std::set<std::string> reported;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    } rt_;

    void Bind(const AnimatorState& state);
    void Sample(float t);
    // Calls the events in (from, to] (or [from, to] when `includeFrom`); stops when an event
    // starts another play or hides or destroys the object.
    void FireEvents(float from, float to, bool includeFrom, unsigned generation);
    // False when the event interrupted playing.
    bool Fire(const AnimationEvent& event, unsigned generation);
    void Report(const std::string& what);
};

}  // namespace grove
