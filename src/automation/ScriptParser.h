// Scenario text to commands. One command a line: its name, then its arguments separated by spaces;
// "double quotes" keep spaces in an argument (\" and \\ inside them stand for " and \); a word
// that starts with # begins a comment to the end of the line. An argument that takes the rest of
// the line (expect's VALUE, which is JSON) is that text as written, quotes and # included.
// Parsing stops at the first line that is wrong, so that nothing of a broken script runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/Script.h"

namespace grove {

class [[nodiscard]] ScriptParse {
public:
    ScriptParse(Script script) : v_(std::move(script)) {}
    ScriptParse(ScriptError error) : v_(std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    const Script& script() const { return std::get<0>(v_); }
    const ScriptError& error() const { return std::get<1>(v_); }

private:
    std::variant<Script, ScriptError> v_;
};

// Any text is accepted as input (this is also the fuzzing entry point): it gives a script or an
// error naming the line.
ScriptParse ParseScript(std::string_view text);

// The words of one line, quotes resolved and comment dropped; nullopt with `why` set for an
// unterminated quote.
std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string* why = nullptr);

}  // namespace grove
