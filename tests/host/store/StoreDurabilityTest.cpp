// A writer process killed with SIGKILL in the middle of its writes loses nothing whose set had
// returned, and leaves a file that opens intact.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/data/Paths.h"
#include "host/store/SqlitePreferenceStore.h"

namespace grove {
namespace {
namespace fs = std::filesystem;

// Child: writes entry i and then the counter "last" = i, and reports i on the pipe only after both
// sets returned. Runs until killed.
[[noreturn]] void Writer(const fs::path& file, int reportFd) {
    auto store = SqlitePreferenceStore::Open(file);
    if (!store) _exit(2);
    for (int i = 0;; ++i) {
        const std::string n = std::to_string(i);
        if (!store->SetString("entry" + n, "value" + n) || !store->SetString("last", n)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

TEST(StoreDurability, KilledWriterKeepsEveryReturnedSet) {
    // Kill early (the store barely made), mid-run, and after the log has grown past a checkpoint.
    for (int killAfter : {1, 300, 3000}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reported writes");
        const fs::path dir = Paths::DataDir() / "durability" / std::to_string(killAfter);
        fs::remove_all(dir);
        const fs::path file = dir / "prefs.db";

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        int last = -1;
        int reported = 0;
        for (int i; reported < killAfter && read(fds[0], &i, sizeof i) == sizeof i; ++reported) last = i;
        ASSERT_EQ(reported, killAfter) << "the writer stopped by itself";
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Reports written between our last read and the kill still count as returned sets.
        for (int i; read(fds[0], &i, sizeof i) == sizeof i;) last = i;
        close(fds[0]);

        EXPECT_EQ(IntegrityCheck(file), "ok");
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        int missing = 0;
        for (int i = 0; i <= last; ++i)
            if (store->GetString("entry" + std::to_string(i)) != "value" + std::to_string(i)) ++missing;
        EXPECT_EQ(missing, 0) << "of " << last + 1 << " returned writes";
        // The child may have finished one more write before it could report it, never fewer.
        const int stored = std::stoi(store->GetString("last").value_or("-1"));
        EXPECT_TRUE(stored == last || stored == last + 1) << "last = " << stored << ", reported " << last;
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_FALSE(e.path().filename().string().starts_with("prefs.db.damaged")) << "a killed writer is no damage";
    }
}

}  // namespace
}  // namespace grove
