// Base of the interface components. Showing, hiding, adding or destroying any of them changes
// which components a canvas has to visit; the canvases notice through treeVersion() and rebuild
// their view of the hierarchy. Overrides of the hooks below must call the base.
#pragma once

#include <cstdint>

#include "host/scene/Component.h"

namespace grove {

class GuiComponent : public Component {
public:
    void OnEnable() override { BumpTree(); }
    void OnDisable() override { BumpTree(); }
    void OnDestroy() override { BumpTree(); }

    static std::uint64_t treeVersion() { return tree_version_; }

protected:
    static void BumpTree() { ++tree_version_; }

private:
    static inline std::uint64_t tree_version_ = 0;
};

}  // namespace grove
