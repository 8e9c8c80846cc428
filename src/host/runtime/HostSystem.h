// A part of the host that the frame drives (physics, input, rendering, audio). Each is chosen
// once at start (a Bullet world or none, a GL renderer or the null one) and added to the Host.
#pragma once

namespace grove {

class HostSystem {
public:
    virtual ~HostSystem() = default;
    // Step 3, once per fixed step after the physics-step hooks: advance and report contacts.
    virtual void PhysicsStep(float /*dt*/) {}
    // Step 4: read this frame's input.
    virtual void Input() {}
    // Step 7.
    virtual void Render() {}
    // After deferred destruction, the frame's last word.
    virtual void EndFrame() {}
};

}  // namespace grove
