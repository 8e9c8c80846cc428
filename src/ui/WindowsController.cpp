/*
 * Holds the shared reference to the layer that windows open in, and opens the level-complete
 * window by cloning its template under this object. Each call makes a new clone and hands it the
 * level, the stars and the actions at once, before its first-frame hook; the clone later destroys
 * itself.
 */
#include "ui/WindowsController.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "ui/WindowCompletePuzzle.h"

namespace grove {

WindowsController* WindowsController::Shared() { return sharedObj.get(); }

void WindowsController::OnCreate() { sharedObj = this; }

void WindowsController::ShowWindowCompletePuzzle(int complete_level, int collect_stars, Callback funcPressHome,
                                                 Callback funcPressRestart, Callback funcPressNext) {
    // Without a template no window opens, and none of the three actions will run.
    if (!WindowCompletePuzzlePrefab) return;
    // Placed by its local values inside this layer's rectangle, as the template lays it out.
    SceneObject* window = scene()->Instantiate(*WindowCompletePuzzlePrefab, &gameObject());
    if (auto* w = window->GetComponent<WindowCompletePuzzle>())
        w->ShowWindow(complete_level, collect_stars, std::move(funcPressHome), std::move(funcPressRestart),
                      std::move(funcPressNext));
}

void WindowsController::Fields(FieldVisitor& v) { v("WindowCompletePuzzlePrefab", WindowCompletePuzzlePrefab); }

GROVE_COMPONENT(WindowsController)

}  // namespace grove
