// Game time as the frame sees it. Written only by the host's frame; read by everyone.
#pragma once

#include <cstdint>

namespace grove {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return delta_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static std::int64_t frameCount() { return frame_; }
    static double realtimeSinceStartup();
    // Tests stand in a clock of their own for the real time (seconds); null restores the system's.
    static void SetRealtimeClock(double (*clock)()) { realtime_clock_ = clock; }
    // Physics steps taken since start; game time at the physics clock is steps * 0.02.
    static std::int64_t physicsSteps() { return physics_steps_; }

private:
    friend class Host;
    static void Reset();
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline std::int64_t frame_ = 0;
    static inline std::int64_t physics_steps_ = 0;
    static inline double (*realtime_clock_)() = nullptr;
};

}  // namespace grove
