/*
 * Plays one controller state at a time by resolving its tracks to targets once and sampling them
 * every frame. Play picks the state, resets the clock and has Bind find what each track drives.
 * OnFrame starts the default state if nothing has been played, then Update moves the clock, has
 * Sample write the values and lastly calls the events that were passed. These steps share `rt_`,
 * and since an event may itself call Play during an update, each Play raises a generation number
 * by which the running update knows to stop.
 */
#include "host/animator/Animator.h"

#include <cmath>

#include "host/animator/Animatable.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Log.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

using Property = AnimationClip::TransformProperty;

float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A clip this much shorter than a frame would wrap without end; loops are counted to this many.
constexpr int kMaxLoopsPerUpdate = 64;

// currentState returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

GROVE_COMPONENT(Animator)

bool Animator::HasState(std::string_view state) const { return controller && controller->Find(state); }

const std::string& Animator::currentState() const { return rt_.state ? rt_.state->name : kNoState; }

float Animator::normalizedTime() const {
    if (!rt_.state) return 0;
    float len = rt_.state->clip.length();
    // A clip of no length has no fraction to give, so it jumps from 0 to 1 once its single update
    // has run. For a loop of 2 s, a time of 5 s gives 2.5.
    return len > 0 ? rt_.time / len : (rt_.finished ? 1.0f : 0.0f);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    if (!controller) {
        Report("Play(\"" + std::string(name) + "\"): the animator has no controller; nothing plays");
        return;
    }
    const AnimatorState* s = controller->Find(name);
    if (!s) {
        Report("Play(\"" + std::string(name) + "\"): no state of that name in '" + controller.path +
               "'; the animator keeps its state");
        return;
    }
    // States are compared by address, so a state of the same name in another controller counts as
    // a different one and starts.
    if (s == rt_.state && normalizedTime < 0 && !rt_.finished) return;
    // Shares ownership of the controller, because `state` points into it and must stay valid even
    // if the `controller` field is later given another asset.
    rt_.playing = controller.ptr;
    rt_.state = s;
    rt_.generation += 1;
    // The point is a fraction of the length: 0.5 in a clip of 2 s starts at 1 s.
    rt_.time = normalizedTime >= 0 ? normalizedTime * s->clip.length() : 0;
    rt_.fresh = true;
    rt_.finished = false;
    rt_.end_written = false;
    Bind(*s);
}

// Resolves every track once per Play, so that Sample need not search children and components each
// frame. A track that cannot be resolved is reported and left out; the others still play.
void Animator::Bind(const AnimatorState& state) {
    rt_.bindings.clear();
    rt_.rotations.clear();
    const auto& tracks = state.clip.tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        SceneObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        const std::string which = "state '" + state.name + "' track '" + track.path + "' " + track.property;
        if (!target) {
            Report(which + ": no child at that path; the track is skipped");
            continue;
        }
        Binding b;
        b.track = i;
        b.target = target;
        Property kind = AnimationClip::ParseTransform(track.property, b.axis);
        b.kind = int(kind);
        if (kind == Property::Rotation) {
            // Rotation tracks on the same target share one entry, so x and z curves build up a
            // single set of angles. The starting angles are read only when the entry is made.
            for (std::size_t r = 0; r < rt_.rotations.size() && b.rotation < 0; ++r)
                if (rt_.rotations[r].target.get() == target) b.rotation = int(r);
            if (b.rotation < 0) {
                b.rotation = int(rt_.rotations.size());
                rt_.rotations.push_back({target, target->transform().localEulerAngles(), false});
            }
        } else if (kind == Property::None) {
            // The first component in list order that can read the channel becomes its owner;
            // reading serves as the test because it changes nothing.
            for (auto& c : target->components()) {
                float probe = 0;
                auto* a = dynamic_cast<Animatable*>(c.get());
                if (a && a->GetAnimatedFloat(track.property, probe)) {
                    b.owner = c.get();
                    break;
                }
            }
            if (!b.owner) {
                Report(which + ": no component there offers this channel; the track is skipped");
                continue;
            }
        }
        rt_.bindings.push_back(b);
    }
}

void Animator::Sample(float t) {
    const auto& tracks = rt_.state->clip.tracks;
    for (const Binding& b : rt_.bindings) {
        SceneObject* target = b.target.get();
        // The target can be destroyed after binding; its tracks are then passed over.
        if (!target) continue;
        const float v = tracks[b.track].curve.Evaluate(t);
        Transform& tf = target->transform();
        switch (Property(b.kind)) {
            case Property::Position: {
                // Reads the current vector and replaces one axis, so tracks for other axes, and
                // axes without a track, keep their values.
                Vec3 p = tf.localPosition();
                Axis(p, b.axis) = v;
                tf.SetLocalPosition(p);
                break;
            }
            case Property::Scale: {
                Vec3 s = tf.localScale();
                Axis(s, b.axis) = v;
                tf.SetLocalScale(s);
                break;
            }
            case Property::Rotation: {
                RotationBase& r = rt_.rotations[std::size_t(b.rotation)];
                Axis(r.angles, b.axis) = v;
                r.dirty = true;
                break;
            }
            case Property::None:
                if (auto* a = dynamic_cast<Animatable*>(b.owner.get())) a->SetAnimatedFloat(tracks[b.track].property, v);
                break;
        }
    }
    // Angles go out once per target, after all its axes are in; writing them per track would set
    // half-updated rotations.
    for (RotationBase& r : rt_.rotations) {
        if (r.dirty && r.target) r.target->transform().SetLocalEulerAngles(r.angles);
        r.dirty = false;
    }
}

void Animator::Update(float dt) {
    if (!rt_.state || rt_.end_written) return;
    const AnimationClip& clip = rt_.state->clip;
    const float len = clip.length();
    const bool loop = clip.loop && len > 0;
    // Taken before any event runs, to compare against after each one.
    const unsigned generation = rt_.generation;
    const float from = rt_.time;
    const bool includeFrom = rt_.fresh;
    rt_.fresh = false;
    float to = from + std::max(0.0f, dt) * rt_.state->speed;
    // A clip of no length also ends here, on its first update, even when marked as looping. The
    // clock and the end flags are stored before events are called, because an event's Play resets
    // them and must have the last word.
    if (!loop && to >= len) {
        to = len;
        rt_.finished = true;
        rt_.end_written = true;
    }
    rt_.time = to;
    // The clock of a loop keeps growing, so only the sampling time is wrapped: 2.5 s in a 2 s loop
    // samples at 0.5 s.
    Sample(loop ? std::fmod(to, len) : to);
    FireEvents(from, to, includeFrom, generation);
}

void Animator::FireEvents(float from, float to, bool includeFrom, unsigned generation) {
    const AnimationClip& clip = rt_.state->clip;
    if (clip.events.empty()) return;
    const float len = clip.length();
    const bool loop = clip.loop && len > 0;
    // Event times are compared on the unwrapped clock, one pass at a time. With a length of 1,
    // going from 0.75 to 1.25 covers passes 0 and 1; an event at 0.25 is not due in pass 0, but in
    // pass 1 it falls at 1.25 and is called.
    const int firstLoop = loop ? int(std::floor(from / len)) : 0;
    const int lastLoop = loop ? std::min(int(std::floor(to / len)), firstLoop + kMaxLoopsPerUpdate) : 0;
    // An event's Play may switch states; `keep` holds the controller so that `clip` stays valid
    // until the loop below stops.
    const std::shared_ptr<AnimatorController> keep = rt_.playing;
    for (int k = firstLoop; k <= lastLoop; ++k) {
        const float base = float(k) * (loop ? len : 0.0f);
        for (const AnimationEvent& e : clip.events) {
            const float at = base + e.time;
            // The start is left out because the previous update already included it as its end;
            // only the first update after Play takes it in.
            const bool due = (at > from || (includeFrom && at >= from)) && at <= to;
            if (due && !Fire(e, generation)) return;
        }
    }
}

bool Animator::Fire(const AnimationEvent& event, unsigned generation) {
    // Works on a copied list of references, since an operation may add or remove components while
    // the calls are being made.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject().components()) receivers.emplace_back(c.get());
    bool handled = false;
    for (auto& r : receivers)
        if (Component* c = r.get(); c && !c->IsDestroyed() && c->Call(event.call)) handled = true;
    if (!handled)
        Report("state '" + (rt_.state ? rt_.state->name : std::string()) + "' event '" + event.call + "' at " +
               std::to_string(event.time) + " s: no component on the object has this operation");
    // The rest of the events are dropped if this one started another play, or destroyed or hid the
    // object.
    return rt_.generation == generation && !IsDestroyed() && gameObject().activeInHierarchy();
}

void Animator::Report(const std::string& what) {
    // Each distinct message is logged once per animator, so a faulty event in a loop does not fill
    // the log on every pass.
    if (!rt_.reported.insert(what).second) return;
    Log::Error("ANIM", "'" + gameObject().Path() + "': " + what);
}

void Animator::OnFrame() {
    // Play comes before Update, so the default state writes its first values in this same frame.
    if (!rt_.state && controller && !controller->defaultState.empty()) Play(controller->defaultState);
    Update(Time::deltaTime());
}

void Animator::Fields(FieldVisitor& v) { v("controller", controller); }

}  // namespace grove
