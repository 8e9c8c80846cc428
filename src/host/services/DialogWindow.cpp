/*
 * Builds a modal window out of overlay widgets and runs it until a press or a Close. Create stores
 * the contents before Build reads them. Both buttons lead to Press, which closes the window and
 * then runs the chosen operation. An empty label or title decides the layout: no negative label
 * means one centred button, no title means more room for the message.
 */
#include "host/services/DialogWindow.h"

#include "host/gui/Button.h"
#include "host/gui/Image.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "host/services/OverlayWidgets.h"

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
    // A press on a closed window does nothing, so an operation runs at most once; neither does a
    // negative press when there is no such button.
    if (!open() || (!positive && contents_.negativeLabel.empty())) return;
    // Taken before closing: the operation may open the next dialog.
    std::function<void()> operation = positive ? contents_.onPositive : contents_.onNegative;
    Close();
    if (operation) operation();
}

void DialogWindow::Close() {
    if (!open()) return;
    // Set before the object is destroyed, so open() is false from here on and a repeated Close
    // returns early.
    closed_ = true;
    scene()->Destroy(&gameObject());
}

void DialogWindow::Build() {
    using overlay::Place;
    SceneObject& root = gameObject();
    overlay::MakeLayer(root, kSortingOrder, {0, 0, 0, 0.55f});
    SceneObject& panel = overlay::AddPanel(root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 600}},
                                           {0.97f, 0.96f, 0.92f, 1})->gameObject();
    const ColorRGBA ink{0.16f, 0.18f, 0.16f, 1};
    const bool titled = !contents_.title.empty();
    if (titled) overlay::AddText(panel, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -70}, {780, 90}}, contents_.title, 54, ink);
    // Without a title the message box grows from 220 to 320 high and moves up from 20 to 60, into
    // the space left free.
    overlay::AddText(panel, "Message", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, titled ? 20.0f : 60.0f}, {780, titled ? 220.0f : 320.0f}},
                     contents_.message, 40, ink);

    const ColorRGBA green{0.30f, 0.60f, 0.32f, 1}, grey{0.55f, 0.57f, 0.55f, 1};
    const bool two = !contents_.negativeLabel.empty();
    // Two buttons sit at 190 and -190, so their centres are 380 apart; at 330 wide that leaves a
    // gap of 50. A lone button is centred at 0.
    const Place positive{{0.5f, 0}, {0.5f, 0}, {two ? 190.0f : 0.0f, 100}, {330, 120}};
    overlay::AddButton(panel, "Positive", positive, contents_.positiveLabel, green, Callback(this, [this] { Press(true); }));
    if (two) {
        const Place negative{{0.5f, 0}, {0.5f, 0}, {-190, 100}, {330, 120}};
        overlay::AddButton(panel, "Negative", negative, contents_.negativeLabel, grey, Callback(this, [this] { Press(false); }));
    }
}

}  // namespace grove
