#include "automation/ScriptParser.h"

#include "automation/ScriptGrammar.h"
#include "host/data/CloseNames.h"

namespace grove {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string* why) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        while (i < line.size() && !IsSpace(line[i])) {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            const std::size_t opened = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                if (why) *why = "unterminated quote (opened at column " + std::to_string(opened + 1) + ")";
                return std::nullopt;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

ScriptParse ParseScript(std::string_view text) {
    Script script;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;

        std::string why;
        auto words = SplitScriptLine(line, &why);
        if (!words) return ScriptError{number, why};
        if (words->empty()) continue;

        const std::string& name = words->front();
        const ScriptGrammar::Command* spec = ScriptGrammar::Find(name);
        if (!spec) return ScriptError{number, "unknown command '" + name + "'" + DidYouMean(name, ScriptGrammar::Names())};

        ScriptCommand command;
        command.line = number;
        command.op = spec->op;
        command.name = name;
        for (std::size_t w = 1; w < words->size(); ++w) command.args.push_back({std::move((*words)[w]), 0});
        if (auto problem = ScriptGrammar::Check(*spec, command.args)) return ScriptError{number, *problem};
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace grove
