// The timer shared by the one-shot fades: a run toward a duration in one of two directions,
// rising (fraction 0 to 1) or falling (1 to 0), ended by the step that reaches the duration.
#pragma once

namespace grove {

struct OneShotFade {
    bool apply = false;  // a run was under way: write `fraction`
    bool ended = false;  // this step ended it; both flags are clear now
    float fraction = 0;

    // Advances the run by `elapsed`. A run whose timer has reached the duration ends, also when
    // the duration is zero or less: the run then ends in its starting step on the end value
    // instead of dividing by the duration or staying flagged for ever.
    static OneShotFade Step(float& timer, bool& rising, bool& falling, float duration, float elapsed) {
        if (!rising && !falling) return {};
        const bool up = rising;
        timer += elapsed;
        if (timer >= duration) {
            rising = falling = false;
            return {true, true, up ? 1.0f : 0.0f};
        }
        const float t = timer / duration;
        return {true, false, up ? t : 1.0f - t};
    }
};

}  // namespace grove
