#include "host/services/DialogWindow.h"

#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {

GROVE_COMPONENT(DialogWindow)

DialogWindow* DialogWindow::Create(Scene& scene, Contents contents) {
    SceneObject* root = scene.CreateObject("Dialog");
    auto* window = root->AddComponent<DialogWindow>();
    window->contents_ = std::move(contents);
    window->Build();
    return window;
}

void DialogWindow::Press(bool positive) {
    if (!open() || (!positive && contents_.negativeLabel.empty())) return;
    // Taken before closing: the operation may open the next dialog.
    std::function<void()> operation = positive ? contents_.onPositive : contents_.onNegative;
    Close();
    if (operation) operation();
}

void DialogWindow::Close() {
    if (!open()) return;
    closed_ = true;
    scene()->Destroy(&gameObject());
}

void DialogWindow::Build() {}

}  // namespace grove
