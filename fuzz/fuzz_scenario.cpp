// The scenario script parser over any text: a script or an error, never a failure. What it
// accepts must be sound for the runner: commands in line order, each at a line the text has, and
// every number finite; an error names a line the text has.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "automation/ScriptParser.h"

using namespace grove;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';

    const ScriptParse parse = ParseScript(text);
    if (!parse.ok()) {
        fuzz::Check(parse.error().line >= 0 && std::size_t(parse.error().line) <= lines, "an error names a line of the text");
        fuzz::Check(!parse.error().message.empty(), "an error says what is wrong");
        return 0;
    }
    int previous = 0;
    for (const ScriptCommand& command : parse.script().commands) {
        fuzz::Check(command.line > previous && std::size_t(command.line) <= lines, "commands come in line order");
        previous = command.line;
        fuzz::Check(!command.name.empty(), "a command has a name");
        for (const ScriptArg& arg : command.args) fuzz::Check(std::isfinite(arg.number), "numbers are finite");
    }
    return 0;
}
