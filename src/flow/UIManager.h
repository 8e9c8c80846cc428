// The screen flow controller's shared instance and the calls that the level makes on it. The full
// controller (layouts, transitions, completion) replaces this file.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class UIManager : public Component {
public:
    // The registered controller, or nullptr while none is in the scene.
    static UIManager* Shared();

    void OnCreate() override;

    // Virtual so that a test can stand in a recording controller.
    virtual void CompleteLevelBeforeWait();
    virtual void CompleteLevelAfterWait();
    virtual void RestartGame();

private:
    static inline Ref<UIManager> uIManager;
};

}  // namespace grove
