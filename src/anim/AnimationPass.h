// The pass clock of the move and rotation animations. A pass runs forward from 0 to its duration,
// or backward from there to 0; the step that reaches an end writes exactly that end's value. A
// pass of no length ends in the step that starts it, on the end it runs toward, so a zero duration
// never divides by zero.
#pragma once

#include "host/runtime/Math.h"

namespace grove::AnimationPass {

// Moves the clock by delta; true when this step reached the end of the pass.
inline bool Advance(float& timer, float duration, bool backward, float delta) {
    if (!backward) {
        timer += delta;
        if (timer >= duration) {
            timer = duration;
            return true;
        }
    } else {
        timer -= delta;
        if (timer <= 0) {
            timer = 0;
            return true;
        }
    }
    return false;
}

// Share of the way from the start value to the end value.
inline float Fraction(float timer, float duration, bool backward) {
    if (duration > 0) return Mathf::Clamp01(timer / duration);
    return backward ? 0.0f : 1.0f;
}

// Per component; lands exactly on `to` at 1 (the plain blend can miss it by a rounding step).
inline Vec3 Blend(Vec3 from, Vec3 to, float fraction) {
    return fraction >= 1.0f ? to : from + (to - from) * fraction;
}

// After the write of a step that ended a pass: a round starts over from the start (the time past
// the end is dropped), a ping-pong turns back from the end it reached.
inline void AfterPassEnd(float& timer, bool& cycle_minus, bool pinPong) {
    if (pinPong) cycle_minus = !cycle_minus;
    else timer = 0;
}

// Duration of one pass: the set time, or the distance (in units or in degree space) at the set
// speed. No time and no speed both mean a pass of no length.
inline float PassDuration(bool speedMode, float timeOrSpeed, Vec3 from, Vec3 to) {
    if (speedMode) return timeOrSpeed > 0 ? Vec3::Distance(from, to) / timeOrSpeed : 0.0f;
    return timeOrSpeed > 0 ? timeOrSpeed : 0.0f;
}

}  // namespace grove::AnimationPass
