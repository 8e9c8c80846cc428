// Templates by asset path, each loaded once and shared by every reference to it (levels, trees,
// windows). Templates live until Reset; handles to them go false then.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "host/data/LoadContext.h"
#include "host/data/LoadResult.h"
#include "host/scene/Template.h"

namespace grove {

class TemplateStore {
public:
    static TemplateStore& Shared();

    // The template at an asset path, loaded on first use. A failure is logged and not kept, so a
    // fixed file loads on the next call.
    LoadResult<Template*> Get(std::string_view path);
    // The same for a loader: `within` are the files asking (cycles are refused), and nothing is
    // logged, since the outermost load reports the whole story once.
    LoadResult<Template*> GetWithin(std::string_view path, const LoadChain* within);

    std::size_t Count() const { return loaded_.size(); }
    // Drops every template of the shared store (tests, a new asset root).
    static void Reset();

private:
    std::map<std::filesystem::path, std::unique_ptr<Template>> loaded_;
};

}  // namespace grove
