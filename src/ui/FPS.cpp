/*
 * Measures the frame rate by counting frames across a wait and dividing by the real time that
 * passed. The first-frame hook fetches the text element and starts an endless routine, which
 * writes each result to `fps` and, if there is one, to the text.
 */
#include "ui/FPS.h"

#include <cmath>
#include <cstdint>

#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void FPS::OnFirstFrame() {
    text = GetComponent<Text>();
    StartRoutine(FPS_Update());
}

Routine FPS::FPS_Update() {
    for (;;) {
        const std::int64_t frames = Time::frameCount();
        const double since = Time::realtimeSinceStartup();
        co_await Wait::Seconds(frequency);
        // Measured, not taken from `frequency`, as the wait can overrun: 61 frames in 1.02 s give
        // 59.8, shown as 60.
        const double elapsed = Time::realtimeSinceStartup() - since;
        // A clock too coarse to see the interval gives no rate; the last one stays up.
        if (!(elapsed > 0)) continue;
        const double rate = RoundHalfToEven(double(Time::frameCount() - frames) / elapsed);
        // Casting a value outside the 64-bit range would be undefined, so such rates are skipped
        // first.
        if (!std::isfinite(rate) || std::fabs(rate) > 1e15) continue;
        fps = "FPS: " + std::to_string(static_cast<std::int64_t>(rate));
        if (text) text->text = fps;
    }
}

double FPS::RoundHalfToEven(double value) {
    double whole = std::floor(value);
    const double rest = value - whole;
    // 2.5 has an even floor and stays 2; 3.5 has an odd one and becomes 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole;
}

void FPS::Fields(FieldVisitor& v) {
    v("frequency", frequency);
    v("fps", fps);
    v("text", text);
}

GROVE_COMPONENT(FPS)

}  // namespace grove
