// The analytics service the game reports to: named events with no parameter or with one integer
// parameter. The phone build forwards to the vendor's SDK; the desktop one writes a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace grove {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) = 0;
    // The service's own name for its login event.
    virtual std::string LoginEventName() const = 0;

    // The service in use: the desktop sink, made on first use. Tests put their own here.
    static AnalyticsService& Active();
    // Puts `service` in use and returns it; nullptr makes the next Active() build the default again.
    static AnalyticsService* SetActive(std::unique_ptr<AnalyticsService> service);
};

}  // namespace grove
