// The interface as a player meets it: every shown button with its place on the screen and whether
// a finger at its centre would reach it (nothing covers it), and every shown text, in the
// interface and in the world, keyed by the path of its object.
#include "automation/ObjectPath.h"
#include "automation/StateDump.h"
#include "host/gui/Button.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "host/gui/TextMesh.h"
#include "host/runtime/Host.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {

template <class T>
std::vector<T*> Shown(Scene& scene) {
    std::vector<T*> out;
    for (auto& root : scene.roots())
        for (T* t : root->GetComponentsInChildren<T>())
            if (t->isActiveAndEnabled() && !t->IsDestroyed()) out.push_back(t);
    return out;
}

Json Buttons(Host& host) {
    Json buttons = Json::object();
    GuiSystem* gui = host.GetSystem<GuiSystem>();
    if (!gui) return buttons;
    gui->UpdateLayout();
    for (Button* b : Shown<Button>(host.scene())) {
        Json entry = {{"interactable", b->interactable}};
        if (auto* rect = b->GetComponent<RectTransform>(); rect && rect->laidOut()) {
            const Rect& r = rect->screenRect();
            entry["rect"] = Json::array({StateDump::Number(r.x), StateDump::Number(r.y), StateDump::Number(r.width),
                                         StateDump::Number(r.height)});
            entry["reachable"] = gui->Raycast(r.center()).button == b;
        } else {
            entry["reachable"] = false;
        }
        buttons[ObjectPath::Of(b->gameObject())] = std::move(entry);
    }
    return buttons;
}

Json Texts(Host& host) {
    Json texts = Json::object();
    for (Text* t : Shown<Text>(host.scene())) texts[ObjectPath::Of(t->gameObject())] = t->text;
    for (TextMesh* t : Shown<TextMesh>(host.scene())) texts[ObjectPath::Of(t->gameObject())] = t->text;
    return texts;
}

}  // namespace
}  // namespace grove

GROVE_DUMP_SECTION(buttons, grove::StateDump::Needs::RunningApp,
                   [](const grove::StateDump::Context& context) { return grove::Buttons(*context.host); })
GROVE_DUMP_SECTION(texts, grove::StateDump::Needs::RunningApp,
                   [](const grove::StateDump::Context& context) { return grove::Texts(*context.host); })
