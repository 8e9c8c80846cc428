// Building blocks of the windows the desktop draws for phone services (adverts, dialogs, the rate
// prompt): a layer over the game, rectangles, texts and labelled buttons, placed on the reference
// canvas (1080 x 1920 units).
#pragma once

#include <string>

#include "host/runtime/Callback.h"
#include "host/runtime/Math.h"

namespace grove {

class Button;
class Image;
class SceneObject;
class Text;

namespace overlay {

// Where a widget sits in its parent: anchors, offset and size in canvas units.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
};
inline Place Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }

// Gives `root` a layer drawn at `sortingOrder`, with a full-screen backdrop of `color` that keeps
// every press from what lies below.
Image* MakeLayer(SceneObject& root, int sortingOrder, ColorRGBA color);
Image* AddPanel(SceneObject& parent, const char* name, const Place& place, ColorRGBA color);
Text* AddText(SceneObject& parent, const char* name, const Place& place, std::string text, float fontSize, ColorRGBA color);
// A button with its label; `onClick` is its only press operation.
Button* AddButton(SceneObject& parent, const char* name, const Place& place, std::string label, ColorRGBA color,
                  Callback onClick);

}  // namespace overlay
}  // namespace grove
