// A fresh, empty asset root for one test: files written by the test, caches of templates and
// assets emptied on the way in and out, the previous root back afterwards.
#pragma once

#include <filesystem>
#include <string_view>

namespace grove::test {

class TempAssetRoot {
public:
    TempAssetRoot();
    ~TempAssetRoot();
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    // Writes `text` to `relative` under the root, making folders as needed; returns the full path.
    std::filesystem::path Write(std::string_view relative, std::string_view text) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

}  // namespace grove::test
