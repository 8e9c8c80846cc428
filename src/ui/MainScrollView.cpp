/*
 * Builds the level grid in a routine that first waits for the end of a frame, because every size
 * derives from the grid's laid-out width. Items are cloned in level order, the coming-soon panel
 * goes under the last row, and ItemsParams fills the items from the saved game. A second routine
 * then waits for another end of frame before it restores the scroll position. Being disabled,
 * losing focus and pausing all save that position through one method.
 */
#include "ui/MainScrollView.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "host/data/FieldVisitor.h"
#include "host/gui/RectTransform.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "persistence/SavedGame.h"
#include "ui/ItemScrollView.h"

namespace grove {
namespace {
// Interface clones lie flat: z scale 0 keeps any depth of the template's art out of the layout.
constexpr Vec3 kFlatScale{1, 1, 0};

// A clone of `prefab` under `parent` at the parent's centre, sized and placed by its rectangle.
SceneObject* PlaceClone(Scene& scene, const Template& prefab, SceneObject& parent, Vec2 size, Vec2 position) {
    // The anchored position is set after the local one is zeroed, so that it has the last word on
    // where the clone lies. A clone without a rectangle stays at the parent's centre in its own
    // size.
    SceneObject* clone = scene.Instantiate(prefab, &parent);
    clone->transform().SetLocalScale(kFlatScale);
    clone->transform().SetLocalPosition({0, 0, 0});
    if (auto* rect = clone->GetComponent<RectTransform>()) {
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
    }
    return clone;
}
}  // namespace

void MainScrollView::OnFirstFrame() { StartRoutine(DelayCreateItems()); }

void MainScrollView::OnDisable() { OnAppInBackgroud(); }

void MainScrollView::OnFocus(bool hasFocus) {
    if (!hasFocus) OnAppInBackgroud();
}

void MainScrollView::OnPause(bool paused) {
    if (paused) OnAppInBackgroud();
}

Routine MainScrollView::DelayCreateItems() {
    // The layout of this frame gives the grid its width.
    co_await Wait::EndOfFrame();

    RectTransform* content = ContentRect();
    auto* own = GetComponent<RectTransform>();
    // Checked together before anything is resized or cloned, so a grid that lacks one of them is
    // left as it was.
    if (!content || !own || !PrefabItem || !ComingSoonView) {
        Log::Error("GRID", gameObject().Path() + ": ContentView (with a rectangle), PrefabItem, ComingSoonView and " +
                               "a rectangle on the grid are needed; no items were built");
        co_return;
    }
    // ItemsOnLine divides the width and, as an integer, the level count below, where 0 would be
    // undefined.
    if (ItemsOnLine < 1) {
        Log::Error("GRID", gameObject().Path() + ": ItemsOnLine " + std::to_string(ItemsOnLine) +
                               " is not a column count; using 1");
        ItemsOnLine = 1;
    }

    GameManager* gm = GameManager::Shared();
    // Without a manager the count is 0: no items are made, but the panel still is.
    CountItems = gm ? int(gm->Levels.size()) : 0;
    const float W = own->size().x;
    // The columns share what the gaps leave. With W = 1000, ColumnsSpace 0.1 and three columns,
    // two gaps take 200 and s is 800 / 3, about 266.7.
    const float s = (W - W * ColumnsSpace * float(ItemsOnLine - 1)) / float(ItemsOnLine);
    sizeItem = s;
    // Full rows only: 10 levels in three columns give q = 3, so the height below holds 5 items and
    // 4 gaps for the 4 rows in use.
    const int q = CountItems / ItemsOnLine;
    // q + 2 item heights and q + 1 gaps whatever the last row holds; the panel is not counted.
    const float H = s * float(q + 2) + s * LinesSpace * float(q + 1) + s * TopSpace + s * BottomSpace;
    content->sizeDelta = {0, H};

    float y_last = 0;
    for (int i = 0; i < CountItems; ++i) {
        const int c = i % ItemsOnLine, r = i / ItemsOnLine;
        // Measured from the content's centre. With W = 1000 and three columns, the item centres
        // lie at about -366.7, 0 and 366.7.
        const float x = s / 2 - W / 2 + float(c) * (s + W * ColumnsSpace);
        // H / 2 is the top edge; row 0 lies a top space and half an item below it, and each
        // further row an item and a gap lower, a step of 110 for s = 100 and LinesSpace 0.1.
        const float y = H / 2 - s * TopSpace - s / 2 - float(r) * s - float(r) * s * LinesSpace;
        SceneObject* item = PlaceClone(*scene(), *PrefabItem, *ContentView, {s, s}, {x, y});
        // Added even when the clone has no such component, because ItemsParams takes the place in
        // this list as the level index.
        itemsList.push_back(item->GetComponent<ItemScrollView>());
        y_last = y;
    }

    const float panel = W * AspectComingSoon;
    // From the last row's centre down: half an item to its lower edge, one line gap, then half the
    // panel to the panel's own centre.
    PlaceClone(*scene(), *ComingSoonView, *ContentView, {W, panel}, {0, y_last - s / 2 - s * LinesSpace - panel / 2});

    ItemsParams();
    StartRoutine(DelaySetPosYContent());
}

Routine MainScrollView::DelaySetPosYContent() {
    co_await Wait::EndOfFrame();
    if (RectTransform* content = ContentRect()) content->anchoredPosition = {0, SavedGame::Shared().GetScrollViewPosY()};
}

// Before the grid is built the list is empty and a call does nothing; DelayCreateItems makes the
// first pass itself.
void MainScrollView::ItemsParams() {
    for (std::size_t i = 0; i < itemsList.size(); ++i)
        if (itemsList[i]) itemsList[i]->ItemParam(int(i), _UIManager.get());
}

void MainScrollView::OnAppInBackgroud() {
    if (RectTransform* content = ContentRect()) SavedGame::Shared().SaveScrollViewPos(content->anchoredPosition.y);
}

RectTransform* MainScrollView::ContentRect() const {
    return ContentView ? ContentView->GetComponent<RectTransform>() : nullptr;
}

void MainScrollView::Fields(FieldVisitor& v) {
    v("ContentView", ContentView);
    v("ItemsOnLine", ItemsOnLine);
    v("ComingSoonView", ComingSoonView);
    v("AspectComingSoon", AspectComingSoon);
    v("PrefabItem", PrefabItem);
    v("TopSpace", TopSpace);
    v("BottomSpace", BottomSpace);
    v("ColumnsSpace", ColumnsSpace);
    v("LinesSpace", LinesSpace);
    v("_UIManager", _UIManager);
    v("_Canvas", _Canvas);
    v("CountItems", CountItems);
    v("sizeItem", sizeItem);
    v("itemsList", itemsList);
}

GROVE_COMPONENT(MainScrollView)

}  // namespace grove
