#include "host/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include "host/runtime/Log.h"

namespace grove {
namespace fs = std::filesystem;
namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// sqlite3_exec that collects the first column of every row.
int Exec(sqlite3* db, const char* sql, std::string* firstRows = nullptr) {
    auto collect = [](void* out, int columns, char** values, char**) {
        auto* rows = static_cast<std::string*>(out);
        if (rows && columns > 0) {
            if (!rows->empty()) rows->push_back('\n');
            rows->append(values[0] ? values[0] : "NULL");
        }
        return 0;
    };
    return sqlite3_exec(db, sql, collect, firstRows, nullptr);
}

void Bind(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLite binds a null pointer as NULL, which the NOT NULL columns refuse; an empty view from
    // nowhere is still the empty text.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(s, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}
}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("STORE", file.parent_path().string() + ": cannot create the folder (" + ec.message() + ")");
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file));
    std::string why;
    Outcome outcome = store->Connect(why);
    if (outcome == Outcome::Damaged) {
        Log::Error("STORE", file.string() + ": not a sound preference store (" + why +
                                "); moved aside, starting a fresh one with every preference at its default");
        store->Disconnect();
        store->MoveAside();
        outcome = store->Connect(why);
    }
    if (outcome != Outcome::Ok) {
        Log::Error("STORE", file.string() + ": cannot be opened (" + why + ")");
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Disconnect(); }

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Connect(std::string& why) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code, const std::string& what) {
        why = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        Disconnect();
        // A plain SQLITE_ERROR while setting up means our fixed statements do not fit the file's
        // tables: it is not our store. Busy, locked, read-only or I/O failures are no damage.
        return IsDamage(code) || (code & 0xff) == SQLITE_ERROR ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    // Another copy of the game may hold the write lock for a moment; wait for it rather than fail.
    sqlite3_busy_timeout(db_, 2000);

    // Reads first, so that a file that is not ours is left exactly as it was found.
    std::string check;
    if ((rc = Exec(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "check");
    if (check != "ok") {
        why = "check: " + check.substr(0, 200);
        Disconnect();
        return Outcome::Damaged;
    }
    if ((rc = Exec(db_, kSchema)) != SQLITE_OK) return fail(rc, "schema");
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&upsert_, "INSERT INTO prefs(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value"},
        {&select_, "SELECT value FROM prefs WHERE name = ?1"},
        {&remove_, "DELETE FROM prefs WHERE name = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (const auto& s : statements) {
        if ((rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr)) != SQLITE_OK)
            return fail(rc, "prepare");
    }
    std::string mode;
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "journal mode");
    // Some file systems cannot share the log's memory; the rollback journal is as safe, only slower.
    if (mode != "wal") Log::Info("STORE", file_.string() + ": journal mode is " + mode + ", not wal");
    // In WAL mode NORMAL syncs at checkpoints only: a killed process loses nothing committed, and a
    // power cut may lose the last commits but never tears the file. It is per connection.
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "synchronous");
    // A checkpoint syncs the disk and can take milliseconds. Taking it here, before play, empties
    // the log a killed run left behind, so that the automatic one (every 1000 pages) practically
    // never falls inside a run of the game.
    if (mode == "wal") Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    return Outcome::Ok;
}

void SqlitePreferenceStore::Disconnect() {
    for (sqlite3_stmt** s : {&upsert_, &select_, &remove_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferenceStore::MoveAside() {
    const std::string stamp = Stamp();
    std::error_code ec;
    fs::path aside;
    for (int n = 0;; ++n) {
        aside = file_.string() + ".damaged-" + stamp + (n ? "-" + std::to_string(n) : "");
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        // The next Connect then meets the same file, and Open gives up rather than lose it.
        Log::Error("STORE", file_.string() + ": cannot be moved aside (" + ec.message() + ")");
        return;
    }
    Log::Info("STORE", file_.string() + ": the damaged store is kept as " + aside.string());
    // The journal files belong to the damaged file; a fresh store must not replay them.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = file_.string() + companion;
        if (fs::exists(from, ec)) fs::rename(from, aside.string() + companion, ec);
    }
}

void SqlitePreferenceStore::Report(int rc, std::string_view doing) const {
    // Damage found while running is left for the next start, whose check moves the file aside;
    // until then the failed operation reads as absent or is not kept.
    Log::Error("STORE", file_.string() + ": " + std::string(doing) + " failed (" + sqlite3_errstr(rc) +
                            "); " + (IsDamage(rc) ? "the file looks damaged; the next start checks it and moves it aside"
                                            : "nothing changed"));
}

bool SqlitePreferenceStore::SetString(std::string_view name, std::string_view value) {
    Bind(upsert_, 1, name);
    Bind(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) return true;
    Report(rc, "setting '" + std::string(name) + "'");
    return false;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view name) {
    Bind(select_, 1, name);
    const int rc = sqlite3_step(select_);
    std::optional<std::string> value;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        value.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report(rc, "reading '" + std::string(name) + "'");
    return value;
}

bool SqlitePreferenceStore::HasKey(std::string_view name) { return GetString(name).has_value(); }

void SqlitePreferenceStore::RunWrite(sqlite3_stmt* statement, std::string_view doing,
                                     std::optional<std::string_view> name) {
    if (name) Bind(statement, 1, *name);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) Report(rc, doing);
}

void SqlitePreferenceStore::DeleteKey(std::string_view name) {
    RunWrite(remove_, "deleting '" + std::string(name) + "'", name);
}

void SqlitePreferenceStore::DeleteAll() { RunWrite(clear_, "deleting every entry", std::nullopt); }

void SqlitePreferenceStore::Save() {
    // Copies the log into the main file and syncs both.
    if (const int rc = Exec(db_, "PRAGMA wal_checkpoint(FULL)"); rc != SQLITE_OK)
        Log::Error("STORE", file_.string() + ": writing to disk failed: " + sqlite3_errmsg(db_));
}

}  // namespace grove
