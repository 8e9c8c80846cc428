/*
 * Turns an object into a path by climbing to its root, and a path back into an object by
 * descending from the roots one segment at a time. Both directions count same-named siblings in
 * list order, so a path stays good only while no sibling of that name is added, removed or moved
 * ahead of the object.
 */
#include "automation/ObjectPath.h"

#include <charconv>
#include <memory>
#include <vector>

#include "host/scene/Scene.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {
using Siblings = std::vector<std::unique_ptr<SceneObject>>;

const Siblings& SiblingsOf(const SceneObject& o) {
    return o.parent() ? o.parent()->children() : o.scene()->roots();
}

// Counts same-named siblings ahead of the object: two before it give "LevelItem#3", none gives the
// bare name.
std::string Segment(const SceneObject& o) {
    int same = 0;
    for (const auto& s : SiblingsOf(o)) {
        if (s.get() == &o) break;
        if (s->name == o.name) ++same;
    }
    return same == 0 ? o.name : o.name + "#" + std::to_string(same + 1);
}

// The child of `siblings` that `segment` names: a name as it is, or a name and #N.
SceneObject* Pick(const Siblings& siblings, std::string_view segment) {
    for (const auto& s : siblings)
        if (s->name == segment) return s.get();
    // Splits at the last '#', so a name may itself contain one: "A#B#2" is the second "A#B".
    const std::size_t hash = segment.rfind('#');
    if (hash == std::string_view::npos) return nullptr;
    int n = 0;
    const std::string_view digits = segment.substr(hash + 1);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Refuses "Item#", "Item#2x" and "Item#0".
    if (ec != std::errc() || p != digits.data() + digits.size() || n < 1) return nullptr;
    const std::string_view name = segment.substr(0, hash);
    for (const auto& s : siblings)
        if (s->name == name && --n == 0) return s.get();
    return nullptr;
}
}  // namespace

std::string ObjectPath::Of(const SceneObject& object) {
    // Without a scene there is no list of roots to number against.
    if (!object.scene()) return object.Path();
    std::string path = Segment(object);
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = Segment(*p) + "/" + path;
    return path;
}

SceneObject* ObjectPath::Find(const Scene& scene, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const Siblings* siblings = &scene.roots();
    SceneObject* at = nullptr;
    while (true) {
        const std::size_t slash = path.find('/');
        at = Pick(*siblings, path.substr(0, slash));
        if (!at || slash == std::string_view::npos) return at;
        siblings = &at->children();
        path.remove_prefix(slash + 1);
    }
}

}  // namespace grove
