// The host engine: one scene, the systems that serve it, and the frame that drives them all.
// Tick() is the frame's recipe; HeadlessHost steps it with a fixed delta.
#pragma once

#include <memory>
#include <vector>

#include "host/runtime/HostSystem.h"
#include "host/scene/Scene.h"
#include "host/sound/AudioBackend.h"
#include "host/sound/AudioSystem.h"

namespace grove {

class Host {
public:
    static constexpr int kMaxPhysicsStepsPerFrame = 16;

    // Every host has audio: the device `audio` names, or the null device when none opens.
    // `openDevice` stands in for opening the default OpenAL output (AudioSystem::Create).
    explicit Host(AudioBackend audio = AudioBackend::Auto, const AudioSystem::DeviceOpener& openDevice = {});
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host that is running; there is one at a time.
    static Host* Current();

    Scene& scene() { return *scene_; }

    // One frame:
    //  1. time: delta = min(realDelta, 1/3 s), frame counter + 1
    //  2. first-frame hooks
    //  3. physics: for each whole 0.02 s step (at most 16): physics-step hooks, the world's step
    //     with its contact and trigger hooks, routines waiting for the next physics step
    //  4. input
    //  5. frame hooks
    //  6. routines whose seconds have run out or that waited for the next frame
    //  7. render
    //  8. routines waiting for the end of the frame
    //  9. deferred destruction
    void Tick(float realDelta);

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void SetFocus(bool hasFocus) { scene_->BroadcastFocus(hasFocus); }
    void SetPause(bool paused) { scene_->BroadcastPause(paused); }

    int screenWidth = 1080;
    int screenHeight = 1920;

private:
    std::vector<std::unique_ptr<HostSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    double physics_accumulator_ = 0;
    Host* previous_ = nullptr;
};

}  // namespace grove
