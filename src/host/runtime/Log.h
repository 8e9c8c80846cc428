// The host's error and debug logs. Every line carries its subsystem ("LOAD", "STORE", ...).
// Tests can capture lines to check that a fault was reported.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

class Log {
public:
    enum class Level { Debug, Info, Error };
    struct Line {
        Level level;
        std::string subsystem;
        std::string text;
    };

    static void Error(std::string_view subsystem, std::string_view text);
    static void Info(std::string_view subsystem, std::string_view text);
    static void Debug(std::string_view subsystem, std::string_view text);

    // Lines are kept in memory while capturing (tests); printing to stderr can be silenced.
    static void StartCapture();
    static std::vector<Line> StopCapture();
    static const std::vector<Line>& Captured();
    static void SetQuiet(bool quiet);
    static void SetDebugEnabled(bool enabled);
};

}  // namespace grove
