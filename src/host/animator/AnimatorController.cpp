/*
 * Builds an animator controller from JSON, checking it on the way, and looks up its states by
 * name. Load and Parse differ only in where the JSON comes from; both pass it to FromJson, which
 * reads the states through ReadState, and that reads tracks and events through ReadList. The
 * readers stop at the first problem, put a message in `error` and return false, and FromJson then
 * drops what it had built, so a caller gets a complete controller or nullptr. The `at` argument
 * grows on the way down into the place of the value, such as "/states/0/tracks/1/curve".
 */
#include "host/animator/AnimatorController.h"

#include "host/render/JsonAsset.h"

namespace grove {
namespace {

using JsonAsset::At;

// Returns false so that a reader can set the message and leave in one statement.
bool Fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

bool ReadTrack(const Json& j, const std::string& at, AnimationTrack& track, std::string& error) {
    if (!j.is_object()) return Fail(error, At(at, "expected a track {\"path\", \"property\", \"curve\"}, found " + JsonBrief(j)));
    // Unknown keys are refused because most keys are optional: a misspelt one would otherwise
    // leave its default in force without a word.
    if (std::string bad = JsonAsset::UnknownKey(j, {"path", "property", "curve"}); !bad.empty())
        return Fail(error, At(at + "/" + bad, "unknown key (a track has path, property and curve)"));
    // Without a path the track keeps the empty one, which means the animated object itself.
    if (j.contains("path") && !JsonAsset::Value(j["path"], at + "/path", track.path, error)) return false;
    if (!j.contains("property")) return Fail(error, At(at, "a track needs a property"));
    if (!JsonAsset::Value(j["property"], at + "/property", track.property, error)) return false;
    int axis = 0;
    // Names that begin with "local" are reserved for the transform. "localPosition.w" therefore
    // fails here, at load, instead of being taken for a component channel and only reported when
    // the state plays.
    const bool transformLike = track.property.rfind("local", 0) == 0;
    if (transformLike && AnimationClip::ParseTransform(track.property, axis) == AnimationClip::TransformProperty::None)
        return Fail(error, At(at + "/property", "'" + track.property +
                                                    "' is not a transform property (localPosition, localEulerAngles or "
                                                    "localScale, then .x, .y or .z)"));
    // Only the form of a channel name can be checked here; whether a component on the target
    // offers it is found out when the Animator binds the track.
    if (track.property.empty() || track.property.find('.') == std::string::npos)
        return Fail(error, At(at + "/property", "'" + track.property + "' is not a property (write it as \"localScale.x\" or \"color.a\")"));
    if (!j.contains("curve")) return Fail(error, At(at, "a track needs a curve"));
    return JsonAsset::Value(j["curve"], at + "/curve", track.curve, error);
}

bool ReadEvent(const Json& j, const std::string& at, AnimationEvent& event, std::string& error) {
    if (!j.is_object()) return Fail(error, At(at, "expected an event {\"time\", \"call\"}, found " + JsonBrief(j)));
    if (std::string bad = JsonAsset::UnknownKey(j, {"time", "call"}); !bad.empty())
        return Fail(error, At(at + "/" + bad, "unknown key (an event has time and call)"));
    if (!j.contains("time") || !j.contains("call")) return Fail(error, At(at, "an event needs a time and a call"));
    if (!JsonAsset::Value(j["time"], at + "/time", event.time, error)) return false;
    // Written as a negated comparison so that a NaN is refused too, since it compares false with
    // everything.
    if (!(event.time >= 0)) return Fail(error, At(at + "/time", "an event's time cannot be negative"));
    if (!JsonAsset::Value(j["call"], at + "/call", event.call, error)) return false;
    if (event.call.empty()) return Fail(error, At(at + "/call", "an event needs the name of an operation"));
    return true;
}

// Reads an optional list: a missing key succeeds and leaves `out` as it is. Entries are read in
// place with their index added to the location, so a bad second event is reported under
// "/events/1".
template <class T, class ReadOne>
bool ReadList(const Json& state, const char* key, const std::string& at, std::vector<T>& out, std::string& error, ReadOne read) {
    if (!state.contains(key)) return true;
    const Json& list = state[key];
    const std::string here = at + "/" + key;
    if (!list.is_array()) return Fail(error, At(here, "expected a list, found " + JsonBrief(list)));
    out.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!read(list[i], here + "/" + std::to_string(i), out[i], error)) return false;
    return true;
}

bool ReadState(const Json& j, const std::string& at, AnimatorState& state, std::string& error) {
    if (!j.is_object()) return Fail(error, At(at, "expected a state {\"name\", ...}, found " + JsonBrief(j)));
    if (std::string bad = JsonAsset::UnknownKey(j, {"name", "speed", "loop", "length", "tracks", "events"}); !bad.empty())
        return Fail(error, At(at + "/" + bad, "unknown key (a state has name, speed, loop, length, tracks and events)"));
    if (!j.contains("name")) return Fail(error, At(at, "a state needs a name"));
    if (!JsonAsset::Value(j["name"], at + "/name", state.name, error)) return false;
    if (state.name.empty()) return Fail(error, At(at + "/name", "a state's name cannot be empty"));
    if (j.contains("speed") && !JsonAsset::Value(j["speed"], at + "/speed", state.speed, error)) return false;
    // Zero is accepted and holds the clock still.
    if (!(state.speed >= 0)) return Fail(error, At(at + "/speed", "a state's speed cannot be negative"));
    if (j.contains("loop") && !JsonAsset::Value(j["loop"], at + "/loop", state.clip.loop, error)) return false;
    if (!ReadList(j, "tracks", at, state.clip.tracks, error, ReadTrack)) return false;
    if (!ReadList(j, "events", at, state.clip.events, error, ReadEvent)) return false;
    // Must come before the length check below, which takes the last event as the latest one.
    state.clip.SortEvents();
    // When the key is absent the clip works out its length from its keys and events. A given
    // length may cut curves short, but not events: with an event at 0.5, a length of 0.5 passes
    // and 0.4 is refused.
    if (j.contains("length")) {
        float length = 0;
        if (!JsonAsset::Value(j["length"], at + "/length", length, error)) return false;
        if (!(length >= 0)) return Fail(error, At(at + "/length", "a length cannot be negative"));
        if (!state.clip.events.empty() && state.clip.events.back().time > length)
            return Fail(error, At(at + "/length", "the event at " + std::to_string(state.clip.events.back().time) +
                                                      " s lies past the state's length; it would never be called"));
        state.clip.SetLength(length);
    }
    return true;
}

std::shared_ptr<AnimatorController> FromJson(const Json& j, std::string& error) {
    if (std::string bad = JsonAsset::UnknownKey(j, {"defaultState", "states"}); !bad.empty()) {
        error = At("/" + bad, "unknown key (an animator controller has defaultState and states)");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    if (!ReadList(j, "states", "", c->states, error, ReadState)) return nullptr;
    // Find returns the first match, so a second state of the same name could never be played. Each
    // state is compared with those before it, and the error points at the later of the two.
    for (std::size_t i = 0; i < c->states.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (c->states[i].name == c->states[k].name) {
                error = At("/states/" + std::to_string(i) + "/name", "a second state named '" + c->states[i].name + "'");
                return nullptr;
            }
    // Read after the states, because the name is looked up among them. An empty name is allowed
    // and means that nothing starts by itself.
    if (j.contains("defaultState")) {
        if (!JsonAsset::Value(j["defaultState"], "/defaultState", c->defaultState, error)) return nullptr;
        if (!c->defaultState.empty() && !c->Find(c->defaultState)) {
            error = At("/defaultState", "no state named '" + c->defaultState + "'");
            return nullptr;
        }
    }
    return c;
}

}  // namespace

// The pointer leads into `states`, so it is good only while the controller lives and the list is
// not changed.
const AnimatorState* AnimatorController::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Sorts the events as the JSON path does, but makes none of its checks: a repeated name is added
// and Find keeps returning the earlier state. The returned reference may be invalid after the next
// AddState, since a growing vector moves its elements.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
    clip.SortEvents();
    states.push_back({std::move(name), speed, std::move(clip)});
    return states.back();
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file, std::string& error) {
    auto json = JsonAsset::Read(file, error);
    return json ? FromJson(*json, error) : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string& error) {
    auto json = JsonAsset::Parse(text, error);
    return json ? FromJson(*json, error) : nullptr;
}

}  // namespace grove
