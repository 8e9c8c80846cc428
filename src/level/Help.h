// The hint system. Stand-in with the operations the screen flow controller calls; the hint
// system's own file replaces it.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class Help : public Component {
public:
    static Help* Shared();

    void OnCreate() override;

    void EnableHelp(bool enable) { enableHelp = enable; }
    bool GetEnableHelp() const { return enableHelp; }
    void ShowNextObjectHelp() {}
    int GetCountRemovedBlocks() const { return countRemoveBlock; }

    bool enableHelp = false;
    int countRemoveBlock = 0;

private:
    static inline Ref<Help> help;
};

}  // namespace grove
