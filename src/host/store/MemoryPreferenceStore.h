// A preference store that lives only as long as the object: for tests, and the fallback when no
// store file can be opened.
#pragma once

#include <map>

#include "host/store/PreferenceStore.h"

namespace grove {

class MemoryPreferenceStore : public PreferenceStore {
public:
    bool SetString(std::string_view name, std::string_view value) override;
    std::optional<std::string> GetString(std::string_view name) override;
    bool HasKey(std::string_view name) override;
    void DeleteKey(std::string_view name) override;
    void DeleteAll() override;
    void Save() override {}

    // Raw entries, for tests that look at or tamper with what was stored.
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace grove
