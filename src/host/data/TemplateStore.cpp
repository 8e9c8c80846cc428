/*
 * Resolves a template path to a file, returns the stored template if there is one, and otherwise
 * loads, stores and returns it. Loading goes through SceneLoader with the chain of files being
 * loaded, which is how a template that leads back to itself is caught. The map owns the templates,
 * and callers get plain pointers that Reset invalidates.
 */
#include "host/data/TemplateStore.h"

#include <algorithm>
#include <vector>

#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/runtime/Log.h"
#include "host/runtime/Shared.h"

namespace grove {

TemplateStore& TemplateStore::Shared() { return SharedInstance<TemplateStore>::Get(); }

void TemplateStore::Reset() {
    // Asking Exists first keeps a reset from creating the store just to empty it.
    if (SharedInstance<TemplateStore>::Exists()) Shared().loaded_.clear();
}

LoadResult<Template*> TemplateStore::Get(std::string_view path) {
    LoadResult<Template*> r = GetWithin(path, nullptr);
    if (!r) Log::Error("LOAD", r.error().Message() + "; the template was not loaded");
    return r;
}

LoadResult<Template*> TemplateStore::GetWithin(std::string_view path, const LoadChain* within) {
    // A fault of the path itself belongs to the file that wrote it (no file yet: see Within).
    const std::string asked = within ? std::string() : std::string(path);
    std::string why;
    std::optional<std::filesystem::path> file = Paths::ResolveAsset(path, &why);
    if (!file) return LoadError{asked, "", why, {}};
    if (auto it = loaded_.find(*file); it != loaded_.end()) return it->second.get();
    // A file enters loaded_ only after its load has finished, so one still in progress is found
    // here, in the chain. When A holds B and B refers to A, the message reads "A -> B -> A",
    // outermost first.
    for (const LoadChain* c = within; c; c = c->parent) {
        if (c->file != *file) continue;
        std::vector<std::string> names;
        for (const LoadChain* d = within; d; d = d->parent) names.push_back(d->name);
        std::reverse(names.begin(), names.end());
        std::string cycle;
        for (auto& n : names) cycle += n + " -> ";
        return LoadError{asked, "", "template cycle: " + cycle + SceneLoader::NameOf(path) +
                                        "; a template cannot contain or refer to itself", {}};
    }
    LoadResult<std::unique_ptr<SceneObject>> root = SceneLoader::LoadFileWithin(path, within);
    if (!root) return std::move(root.error());
    auto made = std::make_unique<Template>(SceneLoader::NameOf(path), root.Take());
    Template* raw = made.get();
    loaded_.emplace(*file, std::move(made));
    return raw;
}

}  // namespace grove
