// A scenario as parsed: one command a line, checked against the grammar before anything runs.
#pragma once

#include <string>
#include <vector>

namespace grove {

enum class ScriptOp {
    Wait, Frames, TapPoint, Drag, Tap, Press, Language, DataDir, Ads, Quit, Restart, Screenshot,
    Dump, Expect, ExpectMissing, LoadScene,
};

struct ScriptArg {
    std::string text;   // as written, quotes taken off
    double number = 0;  // its value, for numeric arguments
};

struct ScriptCommand {
    int line = 0;  // 1-based line of the script
    ScriptOp op = ScriptOp::Wait;
    std::string name;  // as written: "tap-point"
    std::vector<ScriptArg> args;

    bool Has(std::size_t i) const { return i < args.size(); }
    const std::string& Text(std::size_t i) const { return args.at(i).text; }
    double Number(std::size_t i) const { return args.at(i).number; }
};

// Where and why a script stopped: at parsing or while running.
struct ScriptError {
    int line = 0;  // 0 when no line is at fault (the script could not be read)
    std::string message;
    // "line 3: unknown command 'tapp' (did you mean tap?)"
    std::string ToString() const { return line > 0 ? "line " + std::to_string(line) + ": " + message : message; }
};

struct Script {
    std::vector<ScriptCommand> commands;
};

}  // namespace grove
