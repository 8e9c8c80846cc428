/*
 * Keeps the entries in an ordered map whose transparent comparator lets the lookups take a
 * string_view without building a string.
 */
#include "host/store/MemoryPreferenceStore.h"

namespace grove {

bool MemoryPreferenceStore::SetString(std::string_view name, std::string_view value) {
    // A plain insert would leave the old value in place when the name already exists.
    entries_.insert_or_assign(std::string(name), std::string(value));
    return true;
}

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::HasKey(std::string_view name) { return entries_.find(name) != entries_.end(); }

void MemoryPreferenceStore::DeleteKey(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() { entries_.clear(); }

}  // namespace grove
