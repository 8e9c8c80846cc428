// The render step of the frame (a HostSystem): builds the frame's draw list and hands it to a
// backend. Backends are chosen once at start: GlRenderer on the desktop, NullRenderer headless.
#pragma once

#include <cstdint>

#include "host/render/DrawList.h"
#include "host/runtime/HostSystem.h"

namespace grove {

class Renderer : public HostSystem {
public:
    void Render() override;
    // Builds the list now, whatever the backend wants (tests, tools).
    const DrawList& BuildDrawList();
    // The list of the last frame that built one.
    const DrawList& drawList() const { return list_; }
    std::int64_t framesDrawn() const { return frames_; }

protected:
    virtual bool WantsDrawList() const { return true; }
    virtual void Draw(const DrawList& list) = 0;

private:
    DrawList list_;
    std::int64_t frames_ = 0;
};

// Draws nothing. Builds the draw list only when `buildDrawList` is on, so that a headless frame
// spends nothing on rendering.
class NullRenderer final : public Renderer {
public:
    bool buildDrawList = false;

protected:
    bool WantsDrawList() const override { return buildDrawList; }
    void Draw(const DrawList&) override {}
};

}  // namespace grove
