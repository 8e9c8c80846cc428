// The host's preference store: strings kept under names between runs. The game reaches the store
// in use through Active(); tests put an in-memory store (or a store on a file of their own) there.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace grove {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Replaces any earlier value. Returns false (after logging why) when the value could not be kept;
    // once it returns true the value survives the process being killed.
    virtual bool SetString(std::string_view name, std::string_view value) = 0;
    virtual std::optional<std::string> GetString(std::string_view name) = 0;
    virtual bool HasKey(std::string_view name) = 0;
    virtual void DeleteKey(std::string_view name) = 0;
    // Every entry, whoever wrote it.
    virtual void DeleteAll() = 0;
    // Writes what is kept through to the disk now (beyond what a killed process already keeps).
    virtual void Save() = 0;

    // The store in use: the SQLite store at Paths::DataDir()/prefs.db, opened on first use (an
    // in-memory one, with an error logged, if no file can be opened there).
    static PreferenceStore& Active();
    // Puts `store` in use and returns it; nullptr closes the current store so that the next
    // Active() opens the default one again.
    static PreferenceStore* SetActive(std::unique_ptr<PreferenceStore> store);
};

}  // namespace grove
