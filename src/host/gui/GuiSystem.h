// The interface's part of the frame. In the input step it lays out every canvas and routes each
// touch (the mouse is finger 0) to the interface: a press goes to the button that owns the topmost
// input-catching image under it, a drag to the scroll view above that image, the wheel to the
// scroll view under the pointer. In the render step it builds the draw list for the renderer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/gui/Canvas.h"
#include "host/gui/FontMetrics.h"
#include "host/gui/GuiDrawList.h"
#include "host/input/InputSystem.h"
#include "host/runtime/HostSystem.h"

namespace grove {

class TextMesh;

class GuiSystem : public HostSystem {
public:
    GuiSystem();
    ~GuiSystem() override;

    // The system of the running host; nullptr when there is none.
    static GuiSystem* Current();

    // Pixels a pointer moves from where it went down before it drags a scroll view.
    float dragThreshold = 10;

    // Replaces the glyph measures (the renderer's real fonts); texts lay out again.
    void SetFontMetrics(std::unique_ptr<FontMetrics> metrics);
    const FontMetrics& fontMetrics() const { return *metrics_; }

    // Lays out every shown canvas; cheap when nothing changed.
    void UpdateLayout();
    // What a pointer at a screen point reaches, on the topmost canvas that has an input-catching
    // image there. Game code asks this to keep taps on the interface from reaching the level.
    GuiHit Raycast(Vec2 screenPoint);
    // Lays out and rebuilds the draw list; the render step does this every frame.
    const GuiDrawList& BuildDrawList();
    const GuiDrawList& drawList() const { return draw_list_; }

    void Input() override;
    void Render() override;

    // Called by the components as they are shown and hidden.
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(TextMesh* text);
    void Remove(TextMesh* text);

private:
    struct Pointer {
        bool down = false;
        bool dragging = false;
        Vec2 start;
        Ref<Button> press;
        Ref<ScrollRect> drag;
    };
    void Sort();
    void Dispatch(const Touch& touch);
    void Release(Pointer& p, const Touch& touch);

    std::unique_ptr<FontMetrics> metrics_;
    std::uint64_t metrics_version_ = 1;
    std::vector<Canvas*> canvases_;  // as shown
    std::vector<Canvas*> order_;     // by sortingOrder, bottom first
    std::vector<TextMesh*> texts_;
    std::array<Pointer, InputSystem::kMaxTouches> pointers_;
    GuiDrawList draw_list_;
};

}  // namespace grove
