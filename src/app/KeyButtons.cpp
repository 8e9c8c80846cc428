/*
 * Turns a key into a tap sent through the InputSystem, so no button is called directly. Press
 * reads the key's paths from the settings each time and tries them in order, so the order of the
 * list is the priority.
 */
#include "app/KeyButtons.h"

#include "host/data/Settings.h"
#include "host/gui/Button.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/runtime/Host.h"
#include "host/runtime/Log.h"

namespace grove {

std::vector<std::string> KeyButtons::PathsFor(std::string_view key) {
    std::vector<std::string> paths;
    const std::string name = "keys." + std::string(key);
    auto list = Settings::Find(name);
    // A key without a setting is simply unused, so nothing is logged.
    if (!list) return paths;
    if (!list->is_array()) {
        Log::Error("KEYS", "settings " + name + ": a list of object paths is wanted, not " + list->dump() + "; the key does nothing");
        return paths;
    }
    for (const auto& p : *list)
        if (p.is_string()) paths.push_back(p.get<std::string>());
    return paths;
}

std::string KeyButtons::Press(Host& host, std::string_view key) {
    GuiSystem* gui = host.GetSystem<GuiSystem>();
    InputSystem* input = host.GetSystem<InputSystem>();
    if (!gui || !input) return {};
    // Brings the layout up to date first, since the rectangles and the raycast below depend on it.
    gui->UpdateLayout();
    for (const std::string& path : PathsFor(key)) {
        SceneObject* object = host.scene().Find(path);
        if (!object || !object->activeInHierarchy()) continue;
        auto* button = object->GetComponent<Button>();
        auto* rect = object->GetComponent<RectTransform>();
        if (!button || !rect || !button->isActiveAndEnabled() || !button->interactable) continue;
        const Vec2 centre = rect->screenRect().center();
        if (gui->Raycast(centre).button != button) continue;  // covered, as it would be for a finger
        // Down and up go out together at one point, so no finger stays held.
        input->TouchDown(centre.x, centre.y, kFinger);
        input->TouchUp(centre.x, centre.y, kFinger);
        return path;
    }
    return {};
}

}  // namespace grove
