// The commands a scenario may use, their arguments and what each argument accepts. Parsing checks
// every line against this table; `grove --help` and the documentation list it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Script.h"

namespace grove {

class ScriptGrammar {
public:
    enum class ArgKind {
        Seconds,     // a number of seconds, 0 up to a limit
        Count,       // a whole number of frames, 0 up to a limit
        Coordinate,  // a screen coordinate in pixels (any finite number)
        Text,        // any non-empty word: a path, a file, a folder
        Pointer,     // a JSON pointer into the dump ("/frame", "/scene/objects")
        Value,       // the rest of the line as JSON text, or as a string when it is not JSON
        Language,    // a language code the game knows ("en", "ru", "pt-BR"), or "system"
        Choice,      // one of a fixed set of words
    };
    struct Arg {
        std::string_view name;  // as usage shows it: "SECONDS"
        ArgKind kind;
        bool optional = false;
        std::vector<std::string_view> choices = {};
    };
    struct Command {
        std::string_view name;
        ScriptOp op;
        std::vector<Arg> args;
        std::string_view summary;  // one line for --help
    };

    static const std::vector<Command>& Commands();
    static const Command* Find(std::string_view name);
    static std::vector<std::string> Names();

    // "drag X1 Y1 X2 Y2 [SECONDS]"
    static std::string Usage(const Command& command);
    // Every command with its usage and summary, one a line, for --help.
    static std::string Reference();

    // Checks the words after the command name and fills in their numbers; the message says what
    // is wrong (without the line number) when they do not fit.
    static std::optional<std::string> Check(const Command& command, std::vector<ScriptArg>& args);

    // Limits that keep a mistyped number from running a script for days.
    static constexpr double kMaxSeconds = 3600;
    static constexpr double kMaxFrames = 1000000;
};

}  // namespace grove
