// What every preference store promises, run against the SQLite store and the in-memory one; then
// the SQLite store's own concerns: reopening, and files it did not write or that were damaged.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/data/Paths.h"
#include "host/runtime/Log.h"
#include "host/store/MemoryPreferenceStore.h"
#include "host/store/SqlitePreferenceStore.h"

namespace grove {
namespace {
namespace fs = std::filesystem;

// Runs one contract suite over both stores, each made by a factory so that every test starts
// empty, then tests the SQLite store on real files. Those files live in folders from FreshDir,
// which wipes and recreates a named folder under the data directory, so nothing from an earlier
// run is seen. Asking for the same name again deletes what the first call held, so stores open at
// the same time need different names. The damage cases prepare a file, open it as a store and then
// examine the store, the folder and the captured log.
fs::path FreshDir(const std::string& name) {
    fs::path dir = Paths::DataDir() / "store-tests" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Backend {
    const char* name;
    // Returns a new, empty store on each call, or null if it could not be opened, which the tests
    // assert against.
    std::function<std::unique_ptr<PreferenceStore>()> make;
};

class PreferenceStoreContract : public testing::TestWithParam<Backend> {};

TEST_P(PreferenceStoreContract, SetGetReplaceDelete) {
    auto store = GetParam().make();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("a"));
    // A missing key gives nullopt, which differs from a key that holds empty text.
    EXPECT_EQ(store->GetString("a"), std::nullopt);
    EXPECT_TRUE(store->SetString("a", "1"));
    EXPECT_TRUE(store->SetString("b", "2"));
    EXPECT_TRUE(store->SetString("a", "3"));
    EXPECT_EQ(store->GetString("a"), "3");
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
    // Deleting a key that does not exist is allowed and changes nothing.
    store->DeleteKey("never-there");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->Save();
}

TEST_P(PreferenceStoreContract, NamesAndValuesAreKeptExactly) {
    auto store = GetParam().make();
    // The value with a zero byte is built with an explicit length of 3; from the bare literal the
    // string would end after "a".
    const std::pair<std::string, std::string> entries[] = {
        {"", "empty name"},
        {"empty value", ""},
        {"Name", "upper"},
        {"name", "lower"},  // names differ by case
        {"it's", "a quote"},
        {"x'); DROP TABLE prefs; --", "looks like SQL"},
        {"nul", std::string("a\0b", 3)},
        {"юникод 🌱", "значение"},
    };
    // Everything is written before anything is read, so names that were wrongly treated as one,
    // such as "Name" and "name", would show up as an overwritten value.
    for (const auto& [n, v] : entries) ASSERT_TRUE(store->SetString(n, v)) << n;
    for (const auto& [n, v] : entries) EXPECT_EQ(store->GetString(n), v) << n;
    // A default string view points nowhere; it is still the empty text, not a missing one.
    ASSERT_TRUE(store->SetString(std::string_view{}, std::string_view{}));
    // This is the same key as the first entry's empty name, so "empty name" has been replaced by
    // empty text.
    EXPECT_EQ(store->GetString(std::string_view{}), "");
    // The empty name is an ordinary key here: only that entry goes, not the whole store.
    store->DeleteKey("");
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_TRUE(store->HasKey("empty value"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PreferenceStoreContract,
    testing::Values(Backend{"Memory", [] { return std::make_unique<MemoryPreferenceStore>(); }},
                    Backend{"Sqlite",
                            [] {
                                // The counter gives each store its own folder, contract0,
                                // contract1 and so on, so making one never wipes another that is
                                // in use.
                                static int n = 0;
                                return SqlitePreferenceStore::Open(FreshDir("contract" + std::to_string(n++)) / "prefs.db");
                            }}),
    [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, ValuesOutliveTheConnection) {
    const fs::path file = FreshDir("reopen") / "sub" / "prefs.db";  // the folder is made on demand
    {
        // The block closes this connection before the file is opened again, so the second store
        // can only know what reached the disk. Save is not called, so a set must last without it.
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        store->SetString("kept", "yes");
        store->SetString("gone", "no");
        store->DeleteKey("gone");
    }
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("kept"), "yes");
    EXPECT_FALSE(store->HasKey("gone"));
}

TEST(SqlitePreferenceStore, SaveWritesTheLogIntoTheMainFile) {
    const fs::path dir = FreshDir("save");
    // The store stays open for the whole test, because closing the last connection would itself
    // move the log into the main file and hide what Save does.
    auto store = SqlitePreferenceStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store);
    store->SetString("before save", "1");
    // The main file alone, as a backup that copies only it would see it.
    auto mainFileHas = [&](const char* name) {
        fs::copy_file(dir / "prefs.db", dir / "copy.db", fs::copy_options::overwrite_existing);
        // Removes a log left by an earlier copy, so that it is not applied to the new one. On the
        // first call there is none, and remove just returns false.
        fs::remove(dir / "copy.db-wal");
        auto copy = SqlitePreferenceStore::Open(dir / "copy.db");
        return copy && copy->HasKey(name);
    };
    EXPECT_FALSE(mainFileHas("before save")) << "a set lives in the log until a checkpoint";
    store->Save();
    EXPECT_TRUE(mainFileHas("before save"));
}

TEST(SqlitePreferenceStore, ActiveStoreLivesInTheDataFolder) {
    // Drops the current store, so that the next call to Active opens the default one.
    PreferenceStore::SetActive(nullptr);
    PreferenceStore::Active().SetString("probe", "1");
    EXPECT_TRUE(fs::exists(Paths::DataDir() / "prefs.db"));
    // This store is in the data folder itself, which FreshDir does not wipe, so the test removes
    // its own key.
    PreferenceStore::Active().DeleteKey("probe");
    PreferenceStore::SetActive(nullptr);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when the
// function returns.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A store with enough entries to span many pages, closed so that everything is in the main file.
void MakeStore(const fs::path& file) {
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    // 400 values of 100 bytes make at least 40,000 bytes, far beyond the first 4096 that the
    // scribbling case leaves alone.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

TEST(SqlitePreferenceStore, DamagedFileIsMovedAsideAndAFreshStoreOpened) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"written over with text",
         [](const fs::path& f) {
             std::string text;
             for (int i = 0; i < 200; ++i) text += "this is not a database\n";
             WriteAll(f, text);
         }},
        {"cut in half",
         [](const fs::path& f) {
             MakeStore(f);
             // The start of the file survives, but pages that it refers to are gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"pages scribbled on",
         [](const fs::path& f) {
             MakeStore(f);
             std::string bytes = ReadAll(f);
             // The first 4096 bytes stay intact, so the file still begins like a SQLite database
             // and the damage lies further in.
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
             WriteAll(f, bytes);
         }},
        {"another program's database",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // SQLite finds nothing wrong with this file; only the columns of its prefs table show
             // that it is not a store of this kind.
             sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = FreshDir("damaged");
        const fs::path file = dir / "prefs.db";
        c.damage(file);
        // Read before Open, which moves the file away and puts a new one at the same path.
        const std::string damaged = ReadAll(file);

        Log::StartCapture();
        auto store = SqlitePreferenceStore::Open(file);
        auto lines = Log::StopCapture();
        ASSERT_TRUE(store);
        // Two of the cases stored key1 before the damage, so finding it would mean the old file
        // was still in use.
        EXPECT_FALSE(store->HasKey("key1")) << "reads as if nothing were stored";
        EXPECT_TRUE(store->SetString("after", "works"));
        EXPECT_EQ(store->GetString("after"), "works");

        std::vector<fs::path> aside;
        // Counts only the moved main file; its -wal and -shm companions may lie beside it under
        // the same prefix.
        for (const auto& e : fs::directory_iterator(dir))
            if (const std::string n = e.path().filename().string();
                n.starts_with("prefs.db.damaged-") && !n.ends_with("-wal") && !n.ends_with("-shm"))
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadAll(aside[0]) == damaged) << "the damaged file is kept as it was";
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].subsystem, "STORE");
        // The message must name the original path, so that a reader of the log can find the
        // folder.
        EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
    }
}

TEST(SqlitePreferenceStore, FolderThatCannotHoldAStoreGivesNoStore) {
    const fs::path dir = FreshDir("blocked");
    WriteAll(dir / "file", "x");
    Log::StartCapture();
    // The parent of prefs.db is a regular file, so no folder can be made there. Open then returns
    // null and logs the reason.
    EXPECT_EQ(SqlitePreferenceStore::Open(dir / "file" / "prefs.db"), nullptr);
    EXPECT_FALSE(Log::StopCapture().empty());
    // The file in the way is neither moved aside nor overwritten.
    EXPECT_EQ(ReadAll(dir / "file"), "x");
}

}  // namespace
}  // namespace grove
