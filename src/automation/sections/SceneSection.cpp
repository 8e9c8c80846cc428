// The objects of the scene that are shown, keyed by their path: the name, tag, world position and
// every component with its designer fields. Hidden objects (and everything under them) are left
// out, as are objects already destroyed this frame.
#include "automation/ObjectPath.h"
#include "automation/StateDump.h"
#include "host/data/FieldDump.h"
#include "host/runtime/Host.h"
#include "host/scene/Component.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {

void AddShown(SceneObject& o, Json& objects) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    Json components = Json::object();
    for (auto& c : o.components()) {
        if (c->IsDestroyed()) continue;
        // A second component of one type is "Type#2", so that each stays reachable by a pointer.
        std::string key(c->TypeName());
        for (int n = 2; components.contains(key); ++n) key = std::string(c->TypeName()) + "#" + std::to_string(n);
        components[key] = DumpComponent(*c);
    }
    objects[ObjectPath::Of(o)] = {{"name", o.name},
                    {"tag", o.tag},
                    {"position", StateDump::Numbers(o.transform().position())},
                    {"components", std::move(components)}};
    for (auto& child : o.children()) AddShown(*child, objects);
}

}  // namespace
}  // namespace grove

GROVE_DUMP_SECTION(scene, grove::StateDump::Needs::RunningApp, [](const grove::StateDump::Context& context) {
    grove::Json objects = grove::Json::object();
    for (auto& root : context.host->scene().roots()) grove::AddShown(*root, objects);
    return grove::Json{{"objects", std::move(objects)}};
})
