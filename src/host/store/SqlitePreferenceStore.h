// The preference store on disk: one SQLite table of (name, value) strings in WAL mode. Each set is
// a single statement and so its own transaction: once SetString returns, a killed process keeps it.
// A file that is not a sound store (damaged, truncated, written over) is moved aside, never
// deleted, and a fresh store takes its place, so that the game starts with defaults.
#pragma once

#include <filesystem>
#include <memory>

#include "host/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace grove {

class SqlitePreferenceStore : public PreferenceStore {
public:
    // Nullptr (logged) when no store can be opened at `file` (a folder that cannot be written, a
    // file locked by another program); a damaged file is not a reason, it is replaced.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool SetString(std::string_view name, std::string_view value) override;
    std::optional<std::string> GetString(std::string_view name) override;
    bool HasKey(std::string_view name) override;
    void DeleteKey(std::string_view name) override;
    void DeleteAll() override;
    void Save() override;

    const std::filesystem::path& file() const { return file_; }

private:
    enum class Outcome { Ok, Damaged, Failed };

    explicit SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}
    Outcome Connect(std::string& why);
    void Disconnect();
    void Report(int rc, std::string_view doing) const;
    void MoveAside();
    // Runs a statement that returns no row; a failure is logged.
    void RunWrite(sqlite3_stmt* statement, std::string_view doing, std::optional<std::string_view> name);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace grove
