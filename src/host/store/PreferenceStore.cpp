/*
 * Holds the one process-wide store and opens it on demand, trying the SQLite file before a map in
 * memory. Whichever was chosen stays until SetActive replaces it; that destroys the previous
 * store, so a reference from Active must not be kept across the call.
 */
#include "host/store/PreferenceStore.h"

#include "host/data/Paths.h"
#include "host/runtime/Log.h"
#include "host/store/MemoryPreferenceStore.h"
#include "host/store/SqlitePreferenceStore.h"

namespace grove {
namespace {
std::unique_ptr<PreferenceStore> active;
}

PreferenceStore& PreferenceStore::Active() {
    if (!active) {
        const auto file = Paths::DataDir() / "prefs.db";
        if (auto store = SqlitePreferenceStore::Open(file)) {
            active = std::move(store);
        } else {
            Log::Error("STORE", file.string() + ": no preference store can be opened; this run keeps its preferences in memory only");
            active = std::make_unique<MemoryPreferenceStore>();
        }
    }
    return *active;
}

PreferenceStore* PreferenceStore::SetActive(std::unique_ptr<PreferenceStore> store) {
    active = std::move(store);
    return active.get();
}

}  // namespace grove
