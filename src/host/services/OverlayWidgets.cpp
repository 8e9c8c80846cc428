/*
 * Creates the pieces of an overlay as scene objects: a layer with its backdrop, panels, texts and
 * buttons. Each is a child object positioned by AddRect plus the component that draws it, and a
 * button is a panel with a click handler and a text child. A caller makes the layer on its root
 * first, then nests widgets in the objects it gets back.
 */
#include "host/services/OverlayWidgets.h"

#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "host/scene/Scene.h"

namespace grove::overlay {
namespace {
// Adds the RectTransform and copies the place into it, so the callers below need only add their
// own component.
SceneObject& AddRect(SceneObject& parent, const char* name, const Place& place) {
    SceneObject* o = parent.scene()->CreateObject(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return *o;
}
}  // namespace

Image* MakeLayer(SceneObject& root, int sortingOrder, ColorRGBA color) {
    // The canvas on the root carries the sorting order for the whole layer, such as DialogWindow's
    // 31000.
    root.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return AddPanel(root, "Backdrop", Fill(), color);
}

Image* AddPanel(SceneObject& parent, const char* name, const Place& place, ColorRGBA color) {
    auto* image = AddRect(parent, name, place).AddComponent<Image>();
    image->color = color;
    // Makes the panel take presses; the backdrop made by MakeLayer relies on this to keep them
    // from the game beneath.
    image->raycastTarget = true;
    return image;
}

Text* AddText(SceneObject& parent, const char* name, const Place& place, std::string text, float fontSize, ColorRGBA color) {
    auto* t = AddRect(parent, name, place).AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

Button* AddButton(SceneObject& parent, const char* name, const Place& place, std::string label, ColorRGBA color,
                  Callback onClick) {
    Image* face = AddPanel(parent, name, place, color);
    // The Button goes on the same object as its face image, which is the part that takes the
    // press.
    auto* button = face->gameObject().AddComponent<Button>();
    button->onClick.Add(std::move(onClick));
    // The label is a child filling the face, so it follows the button's place; its size and white
    // colour are the same for every button.
    AddText(face->gameObject(), "Label", Fill(), std::move(label), 44, ColorRGBA{1, 1, 1, 1});
    return button;
}

}  // namespace grove::overlay
