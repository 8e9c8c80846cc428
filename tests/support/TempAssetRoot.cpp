/*
 * Swaps the process-wide asset root for a private folder while an instance lives. Both ends empty
 * the caches, so nothing loaded under one root is served under the other. Overlapping instances
 * must end in reverse order, since each puts back the root it found.
 */
#include "support/TempAssetRoot.h"

#include <atomic>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/data/Assets.h"
#include "host/data/Paths.h"
#include "host/data/TemplateStore.h"

namespace grove::test {

TempAssetRoot::TempAssetRoot() : previous_(Paths::AssetRoot()) {
    // The process id separates test processes running side by side, the counter separates
    // instances within one.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("grove-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Paths::SetAssetRoot(dir_);
    TemplateStore::Reset();
    AssetCache::Clear();
}

TempAssetRoot::~TempAssetRoot() {
    TemplateStore::Reset();
    AssetCache::Clear();
    Paths::SetAssetRoot(previous_);
    // With an error_code a failed removal does not throw, which in a destructor would end the
    // process.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path TempAssetRoot::Write(std::string_view relative, std::string_view text) const {
    std::filesystem::path file = dir_ / std::filesystem::path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace grove::test
