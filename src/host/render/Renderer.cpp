/*
 * Refreshes the draw list if the backend wants it, then draws and counts.
 */
#include "host/render/Renderer.h"

namespace grove {

void Renderer::Render() {
    if (WantsDrawList()) list_.Build();
    Draw(list_);
    ++frames_;
}

const DrawList& Renderer::BuildDrawList() {
    list_.Build();
    return list_;
}

}  // namespace grove
