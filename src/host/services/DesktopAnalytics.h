// The desktop analytics service: appends each event as one JSON line (name, parameter, value,
// time) to a file, and keeps the newest kKeptEvents of this run in memory so that tests and
// scripts can read them (the file has them all).
#pragma once

#include <filesystem>
#include <fstream>
#include <deque>
#include <optional>

#include "host/services/AnalyticsService.h"

namespace grove {

class DesktopAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::optional<std::string> parameter;  // absent for events without one
        std::int64_t value = 0;
        bool operator==(const Event&) const = default;
    };

    static constexpr std::size_t kKeptEvents = 1024;

    explicit DesktopAnalytics(std::filesystem::path file);

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) override;
    std::string LoginEventName() const override { return "login"; }

    // Oldest first.
    const std::deque<Event>& events() const { return events_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Append(Event event);

    std::filesystem::path file_;
    std::ofstream out_;
    bool reported_ = false;  // the file's failure is logged once, not for every event
    std::deque<Event> events_;
};

}  // namespace grove
