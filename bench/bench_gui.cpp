// The interface's layout pass and draw list for a menu: a masked, scrolled grid of 40 items, each
// a button image with a number and two small pictures (a lock and a leaf). Reported per frame:
// time, and operator new calls (allocs_per_frame), which should be zero when nothing changed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/Image.h"
#include "host/gui/Mask.h"
#include "host/gui/RectTransform.h"
#include "host/gui/ScrollRect.h"
#include "host/gui/Text.h"
#include "host/runtime/HeadlessHost.h"

#include "AllocationCounter.h"

namespace grove {
namespace {

RectTransform* Place(SceneObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->pivot = pivot;
    return rt;
}

// The menu: 4 columns by 10 rows of 240-unit cells, in a 1000 x 1400 view, scrolled down a little.
struct Menu {
    HeadlessHost host;
    ScrollRect* scroll = nullptr;
    Menu() {
        Scene& scene = host.scene();
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* view = scene.CreateObject("Grid", canvas);
        Place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {1000, 1400});
        view->AddComponent<Image>()->color = {0, 0, 0, 0.2f};
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* content = scene.CreateObject("Content", view);
        scroll->content = Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 2400}, {0.5f, 1});
        for (int i = 0; i < 40; ++i) {
            SceneObject* item = scene.CreateObject("Item" + std::to_string(i), content);
            Place(item, {0, 1}, {0, 1}, {130.0f + 250 * float(i % 4), -130.0f - 240 * float(i / 4)}, {220, 220});
            item->AddComponent<Image>()->sprite.path = "ui/level.png";
            item->AddComponent<Button>();
            SceneObject* number = scene.CreateObject("Number", item);
            Place(number, {0, 0}, {1, 1}, {0, 0}, {0, 0});
            auto* text = number->AddComponent<Text>();
            text->text = std::to_string(i + 1);
            text->fontSize = 72;
            text->alignment = TextAnchor::MiddleCenter;
            for (const char* small : {"Lock", "Leaf"}) {
                SceneObject* icon = scene.CreateObject(small, item);
                Place(icon, {1, 0}, {1, 0}, {-30, 30}, {48, 48})->gameObject().AddComponent<Image>()->raycastTarget = false;
            }
        }
        scroll->SetScrollPosition(300);
        host.Step(3);
    }
    GuiSystem& gui() { return *host.GetSystem<GuiSystem>(); }
};

void Report(benchmark::State& state, long before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}

// Layout and draw list with nothing changed since the last frame.
void BM_GridLayoutAndDrawList_Unchanged(benchmark::State& state) {
    Menu menu;
    long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(menu.gui().BuildDrawList().items.size());
    Report(state, before);
    state.counters["items"] = double(menu.gui().drawList().items.size());
}
BENCHMARK(BM_GridLayoutAndDrawList_Unchanged);

// The same with the grid scrolling every frame: every item moves.
void BM_GridLayoutAndDrawList_Scrolling(benchmark::State& state) {
    Menu menu;
    float y = 0;
    long before = allocations.load();
    for (auto _ : state) {
        y = y > 1000 ? 0 : y + 3;
        menu.scroll->SetScrollPosition(y);
        benchmark::DoNotOptimize(menu.gui().BuildDrawList().items.size());
    }
    Report(state, before);
}
BENCHMARK(BM_GridLayoutAndDrawList_Scrolling);

// A whole headless frame of the menu scene (input step with pointer routing, hooks, draw list).
void BM_GridWholeFrame_Unchanged(benchmark::State& state) {
    Menu menu;
    long before = allocations.load();
    for (auto _ : state) menu.host.Step();
    Report(state, before);
}
BENCHMARK(BM_GridWholeFrame_Unchanged);

}  // namespace
}  // namespace grove
