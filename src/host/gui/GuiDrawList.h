// What the interface looks like this frame, for a renderer to draw and tests to read: images and
// text runs in drawing order (later on top), the clip rectangles they refer to, and the texts
// placed in the world. Screen items are in pixels, origin bottom-left.
//
// Views (picture paths, texts) point into the widgets; read them in the frame they were built.
#pragma once

#include <string_view>
#include <vector>

#include "host/gui/Rect.h"
#include "host/runtime/Math.h"

namespace grove {

class SceneObject;
class Sprite;

struct GuiDrawItem {
    enum class Kind : unsigned char { Image, Text };
    Kind kind = Kind::Image;
    bool bold = false, italic = false;
    int clip = -1;  // index into GuiDrawList::clips; -1 draws unclipped
    Rect rect;
    ColorRGBA color;  // final: the widget's colour, its button tint, any colour tag
    // Image: the loaded sprite, if any, and its path; both empty for a plain rectangle.
    const Sprite* sprite = nullptr;
    std::string_view picture;
    // Text: one run of one line; the size is the em height in pixels.
    std::string_view text;
    float fontSize = 0;
    const SceneObject* source = nullptr;
};

// A run of text in the world: `local` is in the object's space (before its scale), on its x-y
// plane, and fontSize is the em height in the same units.
struct GuiWorldText {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Rect local;
    std::string_view text;
    float fontSize = 0;
    ColorRGBA color;
    bool bold = false, italic = false;
    const SceneObject* source = nullptr;
};

struct GuiDrawList {
    std::vector<Rect> clips;
    std::vector<GuiDrawItem> items;
    std::vector<GuiWorldText> worldTexts;

    // Keeps the capacity, so that a steady frame allocates nothing.
    void Clear() {
        clips.clear();
        items.clear();
        worldTexts.clear();
    }
};

}  // namespace grove
