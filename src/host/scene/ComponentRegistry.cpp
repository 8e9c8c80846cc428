/*
 * Stores one entry per registered component type and finds it by name or by concrete type. Both
 * maps point into entries_, which owns the entries.
 */
#include "host/scene/ComponentRegistry.h"

#include <algorithm>
#include <cassert>

namespace grove {

// Built on first use, so registrations made during static initialisation work whichever source
// file is initialised first.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(Entry entry) {
    assert(!Find(entry.name) && "a component type is registered twice; use GROVE_COMPONENT once per type");
    // Each entry has its own allocation, so the maps' pointers stay valid when the vector grows.
    entries_.push_back(std::make_unique<Entry>(std::move(entry)));
    by_name_.emplace(entries_.back()->name, entries_.back().get());
    by_type_.emplace(entries_.back()->type, entries_.back().get());
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e->name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace grove
