// The host with no window: a fixed delta (1/60 s unless told), the null renderer, and the null
// audio device unless another is asked for.
// Every test and tool plays the game through it.
#pragma once

#include <functional>

#include "host/render/Renderer.h"
#include "host/runtime/Host.h"

namespace grove {

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(float delta = 1.0f / 60.0f, AudioBackend audio = AudioBackend::Null)
        : Host(audio), delta_(delta) {
        AddSystem(std::make_unique<NullRenderer>());
    }

    float delta() const { return delta_; }
    void SetDelta(float d) { delta_ = d; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Tick(delta_);
    }
    // Frames until `seconds` of game time have passed (rounded up to whole frames).
    void RunFor(double seconds);
    // Frames until `done` says so or `maxSeconds` pass; returns whether `done` was met.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

private:
    float delta_;
};

}  // namespace grove
