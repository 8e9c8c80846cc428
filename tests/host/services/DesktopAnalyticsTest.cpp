// The desktop analytics sink: every event goes to the file, and memory keeps only the newest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "host/services/DesktopAnalytics.h"

namespace grove {
namespace {
namespace fs = std::filesystem;

// Sends three events more than memory may keep through one sink, then compares what memory holds
// with what the file holds. The inner block ends the sink before the file is read, so the result
// does not depend on when the sink flushes.
TEST(DesktopAnalyticsTest, FileHasEveryEventAndMemoryTheNewest) {
    const fs::path dir = fs::temp_directory_path() / ("grove-analytics-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // One "login" and the levels 1 to total - 1 make up the total. The three that fall out of
    // memory are "login", level_1 and level_2, which leaves level_3 in front.
    const std::size_t total = DesktopAnalytics::kKeptEvents + 3;
    {
        // The "state" folder does not exist yet, so the sink has to create it.
        DesktopAnalytics analytics(dir / "state" / "analytics.jsonl");
        analytics.LogEvent("login");
        for (std::size_t i = 1; i < total; ++i) analytics.LogEvent("level", "level_" + std::to_string(i), std::int64_t(i));
        ASSERT_EQ(analytics.events().size(), DesktopAnalytics::kKeptEvents);
        EXPECT_EQ(analytics.events().front(), (DesktopAnalytics::Event{"level", "level_3", 3})) << "the oldest go first";
        EXPECT_EQ(analytics.events().back().value, std::int64_t(total - 1));
    }
    std::ifstream in(dir / "state" / "analytics.jsonl");
    std::string line, first, last;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
        if (lines++ == 0) first = line;
        last = line;
    }
    EXPECT_EQ(lines, total);
    EXPECT_EQ(nlohmann::json::parse(first)["name"], "login");
    EXPECT_EQ(nlohmann::json::parse(last)["value"], total - 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace grove
