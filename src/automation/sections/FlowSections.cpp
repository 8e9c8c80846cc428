// The screens as the player sees them: which one is up (the level grid, a level, or neither while
// the app starts), the flow controller's counts, the play buttons and the help highlight, the
// transition, the grid's items, and the level-complete window. Each part is null while its
// component is not in the scene.
#include "automation/ObjectPath.h"
#include "automation/StateDump.h"
#include "flow/GameManager.h"
#include "flow/Transition.h"
#include "flow/UIManager.h"
#include "host/gui/RectTransform.h"
#include "host/runtime/Host.h"
#include "host/scene/Scene.h"
#include "ui/ItemScrollView.h"
#include "ui/MainScrollView.h"
#include "ui/WindowCompletePuzzle.h"

namespace grove {
namespace {

// An empty pointer counts as not shown, so callers can pass optional parts unchecked. A destroyed
// object is refused even if it still reads as active.
bool Shown(const SceneObject* o) { return o && o->activeInHierarchy() && !o->IsDestroyed(); }
// Lets a reference to a component or to a scene object be tested alike; a component is shown when
// the object it sits on is. The choice is made at compile time because only components have a
// gameObject to ask.
template <class T>
bool Shown(const Ref<T>& r) {
    if constexpr (std::is_base_of_v<Component, T>) return r && Shown(&r->gameObject());
    else return Shown(r.get());
}

// Counts leaves visible now; empty references add nothing.
int LeavesShown(const std::vector<Ref<Image>>& leaves) {
    int n = 0;
    for (const auto& leaf : leaves) n += Shown(leaf) ? 1 : 0;
    return n;
}

// Gives null without a UIManager, while a missing GameManager only rules out "level".
Json Screen() {
    const UIManager* ui = UIManager::Shared();
    if (!ui) return nullptr;
    const GameManager* gm = GameManager::Shared();
    // The grid is tested first, so it wins while a level is also set: grid visible with a current
    // level reads "grid".
    const char* shown = Shown(ui->_MainScrollView) ? "grid" : (gm && gm->currentLevel) ? "level" : "none";
    return {{"shown", shown},
            {"openNumPuzzle", ui->openNumPuzzle},
            {"countRestartLevel", ui->countRestartLevel},
            {"transition", ui->_Transition && ui->_Transition->IsTransition()},
            {"helpHighlight", Shown(ui->LightButtonHelp)},
            {"headText", Shown(ui->Head_text)},
            {"playButtons", {{"restart", Shown(ui->ButtonRestart)}, {"help", Shown(ui->ButtonHelp)},
                             {"home", Shown(ui->ButtonHome)}, {"sound", Shown(ui->ButtonSound)}}}};
}

// Reports the items in list order, leaving out empty references, so an index in the dump can be
// lower than the one in itemsList.
Json Grid(Host& host) {
    const MainScrollView* grid = host.scene().FindComponent<MainScrollView>(true);
    if (!grid) return nullptr;
    Json items = Json::array();
    for (const auto& ref : grid->itemsList) {
        const ItemScrollView* item = ref.get();
        if (!item) continue;
        // The number is null for a locked item, even if it has a text, and for an item without a
        // Number.
        items.push_back({{"path", ObjectPath::Of(item->gameObject())},
                         {"level", item->num},
                         {"locked", item->lock_item},
                         {"number", item->Number && !item->lock_item ? Json(item->Number->text) : Json(nullptr)},
                         {"leaves", LeavesShown(item->LeafsComplete)}});
    }
    // Without a content object or its RectTransform the scroll position is null, which a scenario
    // can tell from a real position of 0.
    const SceneObject* content = grid->ContentView.get();
    const RectTransform* rect = content ? content->GetComponent<RectTransform>() : nullptr;
    return {{"shown", Shown(&grid->gameObject())},
            {"items", std::move(items)},
            {"scrollPosY", rect ? Json(StateDump::Number(rect->anchoredPosition.y)) : Json(nullptr)}};
}

// Describes the first window not yet destroyed, taking the scene's roots in order, and gives null
// if there is none.
Json CompleteWindow(Host& host) {
    for (auto& root : host.scene().roots())
        for (WindowCompletePuzzle* w : root->GetComponentsInChildren<WindowCompletePuzzle>()) {
            // A destroyed window can still turn up in the search; passing over it lets a live one
            // further on be found.
            if (w->IsDestroyed()) continue;
            int turned = 0;
            for (const auto& leaf : w->CollectLeafs) turned += Shown(leaf) ? 1 : 0;
            // The two leaf counts come from different places: leaves is the window's own
            // collect_stars, leavesTurned the CollectLeafs visible at this moment. With 3
            // collected and one visible so far they read 3 and 1, so a scenario can follow the
            // animation.
            return {{"path", ObjectPath::Of(w->gameObject())},
                    {"leaves", w->collect_stars},
                    {"leavesTurned", turned},
                    {"opened", !w->animCreate},  // grown in: its leaves turn from then on
                    {"closing", w->animClose},
                    {"buttons", {{"home", Shown(w->ButtonHome)}, {"restart", Shown(w->ButtonRestart)},
                                 {"next", Shown(w->ButtonNext)}}}};
        }
    return nullptr;
}

}  // namespace
}  // namespace grove

// This section finds its objects through the shared managers and ignores the context, yet still
// asks for a running app so that it is left out after quit. The two below dereference the host,
// which that same requirement guarantees is set.
GROVE_DUMP_SECTION(screen, grove::StateDump::Needs::RunningApp, [](const grove::StateDump::Context&) { return grove::Screen(); })
GROVE_DUMP_SECTION(grid, grove::StateDump::Needs::RunningApp,
                   [](const grove::StateDump::Context& context) { return grove::Grid(*context.host); })
GROVE_DUMP_SECTION(window, grove::StateDump::Needs::RunningApp,
                   [](const grove::StateDump::Context& context) { return grove::CompleteWindow(*context.host); })
