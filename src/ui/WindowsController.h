// The interface layer that holds windows: opens the level-complete window by cloning its template
// into this layer. Registers itself as the shared instance when created.
#pragma once

#include "host/runtime/Callback.h"
#include "host/scene/Component.h"
#include "host/scene/Template.h"

namespace grove {

class WindowsController : public Component {
public:
    Ref<Template> WindowCompletePuzzlePrefab;

    // The registered controller, or nullptr while none is in the scene.
    static WindowsController* Shared();

    void OnCreate() override;

    // A window for level index `complete_level` with `collect_stars` leaves; each action runs when
    // its button is pressed. Without a template nothing opens.
    void ShowWindowCompletePuzzle(int complete_level, int collect_stars, Callback funcPressHome,
                                  Callback funcPressRestart, Callback funcPressNext);

    void Fields(FieldVisitor& v) override;

private:
    static inline Ref<WindowsController> sharedObj;
};

}  // namespace grove
