/*
 * Cuts scenario text into lines and each line into words, then checks the words against the
 * command's grammar. ParseScript drives ParseLine, which takes words one by one through NextWord;
 * SplitScriptLine uses the same word reader without any grammar. An empty result from ParseLine
 * can mean a blank line or a wrong one, so callers must look at the error text to tell them apart.
 */
#include "automation/ScriptParser.h"

#include "automation/ScriptGrammar.h"
#include "host/data/CloseNames.h"

namespace grove {
namespace {
// Counting '\r' as space lets lines with Windows endings parse like the others. '\n' is absent
// because ParseScript has already cut the text there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the word that starts at or after `pos`; false at the end of the words (end of line or a
// comment), with `why` set if a quote is left open.
bool NextWord(std::string_view line, std::size_t& pos, std::string& word, std::string& why) {
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    // Tested only where a word starts, so a#b is one word and "#b" in quotes is not a comment.
    if (pos >= line.size() || line[pos] == '#') return false;
    word.clear();
    // Quotes may open and close inside a word: a"b c"d gives ab cd, and "" gives an empty word
    // that still counts as an argument.
    while (pos < line.size() && !IsSpace(line[pos])) {
        if (line[pos] != '"') {
            word += line[pos++];
            continue;
        }
        const std::size_t opened = pos++;
        bool closed = false;
        while (pos < line.size()) {
            char c = line[pos++];
            if (c == '"') {
                closed = true;
                break;
            }
            // A backslash before any other character stays as it is, so "C:\dir" keeps its
            // backslash.
            if (c == '\\' && pos < line.size() && (line[pos] == '"' || line[pos] == '\\')) c = line[pos++];
            word += c;
        }
        if (!closed) {
            why = "unterminated quote (opened at column " + std::to_string(opened + 1) + ")";
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// One line to a command, or nullopt for a line with none; `why` is set when the line is wrong.
std::optional<ScriptCommand> ParseLine(std::string_view line, int number, std::string& why) {
    std::size_t pos = 0;
    std::string name;
    if (!NextWord(line, pos, name, why)) return std::nullopt;
    const ScriptGrammar::Command* grammar = ScriptGrammar::Find(name);
    if (!grammar) {
        why = "unknown command '" + name + "'" + DidYouMean(name, ScriptGrammar::Names());
        return std::nullopt;
    }
    ScriptCommand command;
    command.line = number;
    command.op = grammar->op;
    command.name = name;
    std::string word;
    while (why.empty()) {
        const std::size_t n = command.args.size();
        // The rest of the line is taken raw, before NextWord could strip quotes or a comment:
        // expect /a "x" # y gets "x" # y as its second argument. If nothing is left, no argument
        // is added and the count stays short for the check below.
        if (n < grammar->args.size() && grammar->args[n].kind == ScriptGrammar::ArgKind::Value) {
            while (pos < line.size() && IsSpace(line[pos])) ++pos;
            if (pos < line.size()) command.args.push_back({std::string(Trimmed(line.substr(pos))), 0});
            break;
        }
        if (!NextWord(line, pos, word, why)) break;
        // Words beyond those the grammar lists are kept too, so that the check sees the full
        // count.
        command.args.push_back({word, 0});
    }
    if (!why.empty()) return std::nullopt;
    if (auto problem = ScriptGrammar::Check(*grammar, command.args)) {
        why = *problem;
        return std::nullopt;
    }
    return command;
}

}  // namespace

std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string* why) {
    std::vector<std::string> words;
    std::string word, problem;
    std::size_t pos = 0;
    while (NextWord(line, pos, word, problem)) words.push_back(word);
    if (!problem.empty()) {
        if (why) *why = problem;
        return std::nullopt;
    }
    return words;
}

ScriptParse ParseScript(std::string_view text) {
    Script script;
    int number = 0;
    std::size_t start = 0;
    // With <= an empty text still counts as one blank line, and a final newline is followed by one
    // more. Without a final newline, end is the text's size, so start passes it and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::string why;
        auto command = ParseLine(line, number, why);
        // Must come before the test of command, or a wrong line would be skipped like a blank one.
        if (!why.empty()) return ScriptError{number, why};
        if (command) script.commands.push_back(std::move(*command));
    }
    return script;
}

}  // namespace grove
