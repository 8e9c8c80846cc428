// The level grid on the menu's scroll view: builds one item per level and the coming-soon panel
// below them the first time it is shown, sizes and places them from the view's width, refreshes
// their locks and leaves, and keeps the scroll position across runs of the app.
#pragma once

#include <vector>

#include "host/gui/Canvas.h"
#include "host/scene/Component.h"
#include "host/scene/Template.h"

namespace grove {

class ItemScrollView;
class RectTransform;
class UIManager;

class MainScrollView : public Component {
public:
    // Its rectangle's vertical anchored position is the scroll position.
    Ref<SceneObject> ContentView;
    int ItemsOnLine = 3;
    Ref<Template> ComingSoonView;
    // The panel's height over the grid's width.
    float AspectComingSoon = 3;
    Ref<Template> PrefabItem;
    // Fractions of the item size, except ColumnsSpace, a fraction of the grid's width.
    float TopSpace = 0.1f;
    float BottomSpace = 0.1f;
    float ColumnsSpace = 0.1f;
    float LinesSpace = 0.1f;
    Ref<UIManager> _UIManager;
    Ref<Canvas> _Canvas;
    int CountItems = 0;
    float sizeItem = 0;
    std::vector<Ref<ItemScrollView>> itemsList;

    void OnFirstFrame() override;
    void OnDisable() override;
    void OnFocus(bool hasFocus) override;
    void OnPause(bool paused) override;

    // Every item shows its level's current lock and leaves.
    void ItemsParams();

    void Fields(FieldVisitor& v) override;

private:
    Routine DelayCreateItems();
    Routine DelaySetPosYContent();
    void OnAppInBackgroud();
    RectTransform* ContentRect() const;
};

}  // namespace grove
