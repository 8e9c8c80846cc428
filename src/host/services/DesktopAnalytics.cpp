/*
 * Turns each event into one JSON line in an append-only file and also keeps it in a bounded queue
 * in memory. Both LogEvent forms go through Append, which opens the file when the first event
 * arrives. If opening fails, the queue goes on working without the file.
 */
#include "host/services/DesktopAnalytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "host/runtime/Log.h"

namespace grove {
namespace {
// UTC, to the millisecond: "2024-05-01T09:30:12.345Z".
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps only the part below a second: 1714555812345 ms since the epoch gives 345.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}
}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopAnalytics::LogEvent(std::string_view name) { Append({std::string(name), std::nullopt, 0}); }

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    Append({std::string(name), std::string(parameter), value});
}

void DesktopAnalytics::Append(Event event) {
    // A failed open sets reported_, which also stops later events from trying again.
    if (!out_.is_open() && !reported_) {
        // With an error code, a directory that cannot be made does not throw; the open below shows
        // whether the file is usable.
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app);
        if (!out_) {
            Log::Error("ANALYTICS", file_.string() + ": cannot be opened for appending; events are kept in memory only");
            reported_ = true;
        }
    }
    if (out_.is_open()) {
        // Without a parameter both parameter and value are written as null, so such an event
        // differs from one that logged a real 0. The replace handler used in the dump swaps
        // invalid UTF-8 for a replacement character, where the default would throw.
        nlohmann::json line = {{"name", event.name},
                               {"parameter", event.parameter ? nlohmann::json(*event.parameter) : nlohmann::json()},
                               {"value", event.parameter ? nlohmann::json(event.value) : nlohmann::json()},
                               {"time", Now()}};
        // Flushed per line: a crash loses no event that was logged.
        out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    }
    events_.push_back(std::move(event));
    // One event is added per call, so removing one is enough: 1025 go back to 1024.
    if (events_.size() > kKeptEvents) events_.pop_front();
}

}  // namespace grove
