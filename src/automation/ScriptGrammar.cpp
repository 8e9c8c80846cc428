/*
 * Keeps the table of script commands and checks a command's words against it. Lookup, usage lines,
 * the help text and the checks all read the one table, so a new command is described once. Check
 * counts the words, has CheckArg test each by its kind and store numbers in the ScriptArg, and
 * leaves to CheckAds the one command whose arguments depend on each other. A returned string is
 * the complaint; an empty optional means the words fit.
 */
#include "automation/ScriptGrammar.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host/data/SystemLanguage.h"

namespace grove {
namespace {
using Kind = ScriptGrammar::ArgKind;

// The whole word must be the number: "1.5s" and "" are not numbers.
bool ReadNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan", which no range check on a coordinate would catch.
    return ec == std::errc() && p == end && std::isfinite(out);
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Commas between the words and "or" before the last: "load, fail, reward or close-early".
std::string Join(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) out += (i ? (i + 1 == words.size() ? " or " : ", ") : "") + std::string(words[i]);
    return out;
}

// Fills value.number for the numeric kinds and leaves it alone for the others.
std::optional<std::string> CheckArg(const ScriptGrammar::Arg& arg, ScriptArg& value) {
    const std::string name(arg.name);
    switch (arg.kind) {
        case Kind::Seconds:
            // ReadNumber must come first, since the comparisons use the number it stores. The
            // limits are spelled out in the messages here and under Count, so they have to change
            // together with kMaxSeconds and kMaxFrames.
            if (!ReadNumber(value.text, value.number) || value.number < 0 || value.number > ScriptGrammar::kMaxSeconds)
                return name + " must be a number of seconds from 0 to 3600, not " + Quoted(value.text);
            return std::nullopt;
        case Kind::Count:
            // The floor test refuses "2.5" (floor 2), while "1e3" passes as 1000.
            if (!ReadNumber(value.text, value.number) || value.number < 0 || value.number > ScriptGrammar::kMaxFrames ||
                value.number != std::floor(value.number))
                return name + " must be a whole number from 0 to 1000000, not " + Quoted(value.text);
            return std::nullopt;
        case Kind::Coordinate:
            // No range is applied: negative and off-screen positions are accepted.
            if (!ReadNumber(value.text, value.number)) return name + " must be a number of pixels, not " + Quoted(value.text);
            return std::nullopt;
        case Kind::Text:
            if (value.text.empty()) return name + " must not be empty";
            return std::nullopt;
        case Kind::Pointer:
            // Built only to see whether it throws. "frame" is refused for its missing slash, while
            // an empty text is valid and points at the whole document.
            try {
                nlohmann::json::json_pointer pointer(value.text);
            } catch (const nlohmann::json::exception&) {
                return name + " must be a JSON pointer such as /frame or /saved/openPuzzle, not " + Quoted(value.text);
            }
            return std::nullopt;
        // Takes anything, an empty text included.
        case Kind::Value:
            return std::nullopt;
        case Kind::Language:
            // "system" is compared first because it is a word of the script language, not a locale
            // name to look up.
            if (value.text != "system" && SystemLocale::FromLocaleName(value.text) == SystemLanguage::Unknown)
                return name + " must be a language code the game knows (en, ru, ...) or system, not " + Quoted(value.text);
            return std::nullopt;
        case Kind::Choice:
            for (std::string_view c : arg.choices)
                if (c == value.text) return std::nullopt;
            return name + " must be " + Join(arg.choices) + ", not " + Quoted(value.text);
    }
    // Each kind listed in ArgKind has already returned from inside the switch.
    return std::nullopt;
}

// Arguments of `ads` depend on its verb: loads and failures name a network and a kind of advert;
// what happens to the advert on screen names nothing.
std::optional<std::string> CheckAds(const std::vector<ScriptArg>& args) {
    // args[0] exists because Check has already insisted on the required VERB.
    const std::string& verb = args[0].text;
    const bool names_advert = verb == "load" || verb == "fail";
    // The table marks NETWORK and KIND as optional, so "ads fail first" gets past the count of 1
    // to 3 and is refused here.
    if (names_advert && args.size() != 3) return "ads " + verb + " takes a network and a kind: ads " + verb + " first|second rewarded|interstitial";
    if (!names_advert && args.size() != 1) return "ads " + verb + " takes no more arguments";
    return std::nullopt;
}
}  // namespace

// Built on first use and not changed afterwards, so the pointers Find returns stay good. Arguments
// are matched by position, which means optional ones must stand after the required ones in each
// entry.
const std::vector<ScriptGrammar::Command>& ScriptGrammar::Commands() {
    static const std::vector<Command> commands = {
        {"wait", ScriptOp::Wait, {{"SECONDS", Kind::Seconds}}, "run the game for SECONDS of game time"},
        {"frames", ScriptOp::Frames, {{"N", Kind::Count}}, "run N frames"},
        {"tap-point", ScriptOp::TapPoint, {{"X", Kind::Coordinate}, {"Y", Kind::Coordinate}},
         "touch and release at screen pixel X Y (origin bottom-left)"},
        {"drag", ScriptOp::Drag,
         {{"X1", Kind::Coordinate}, {"Y1", Kind::Coordinate}, {"X2", Kind::Coordinate}, {"Y2", Kind::Coordinate},
          {"SECONDS", Kind::Seconds, true}},
         "touch at X1 Y1, move to X2 Y2 over SECONDS (0.25), release"},
        {"tap", ScriptOp::Tap, {{"PATH", Kind::Text}}, "tap the scene object PATH at its screen point"},
        {"press", ScriptOp::Press, {{"PATH", Kind::Text}}, "press the interface button PATH with the pointer"},
        {"language", ScriptOp::Language, {{"CODE", Kind::Language}}, "set the system language, or system for the desktop's (from the next start)"},
        {"data-dir", ScriptOp::DataDir, {{"DIR", Kind::Text}}, "keep the preference store and logs under DIR"},
        {"ads", ScriptOp::Ads,
         {{"VERB", Kind::Choice, false, {"load", "fail", "reward", "close-early"}},
          {"NETWORK", Kind::Choice, true, {"first", "second"}},
          {"KIND", Kind::Choice, true, {"rewarded", "interstitial"}}},
         "script the advert networks (see docs/scripting.md)"},
        {"quit", ScriptOp::Quit, {}, "close the app; the next command that plays opens it again"},
        {"restart", ScriptOp::Restart, {}, "close the app and open it again"},
        {"screenshot", ScriptOp::Screenshot, {{"FILE", Kind::Text}}, "save the screen as a PNG (needs a renderer)"},
        {"dump", ScriptOp::Dump, {{"FILE", Kind::Text, true}}, "write the state as one JSON document (to FILE or stdout)"},
        {"expect", ScriptOp::Expect, {{"POINTER", Kind::Pointer}, {"VALUE", Kind::Value}},
         "fail unless the state at POINTER equals VALUE"},
        {"expect-missing", ScriptOp::ExpectMissing, {{"POINTER", Kind::Pointer}},
         "fail unless nothing is at POINTER (a hidden object, a closed window)"},
        {"load-scene", ScriptOp::LoadScene, {{"PATH", Kind::Text}}, "load a scene file from the asset root into the game"},
    };
    return commands;
}

// The match is exact, case included; an unknown name gives nullptr.
const ScriptGrammar::Command* ScriptGrammar::Find(std::string_view name) {
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<std::string> ScriptGrammar::Names() {
    std::vector<std::string> names;
    for (const Command& c : Commands()) names.emplace_back(c.name);
    return names;
}

std::string ScriptGrammar::Usage(const Command& command) {
    std::string out(command.name);
    for (const Arg& a : command.args) out += a.optional ? " [" + std::string(a.name) + "]" : " " + std::string(a.name);
    return out;
}

std::string ScriptGrammar::Reference() {
    std::string out;
    for (const Command& c : Commands()) {
        std::string usage = Usage(c);
        // Pads the usage to 28 characters so that summaries line up: "wait SECONDS" is 12 long and
        // gets 16 spaces. A usage of 28 or more still gets one space.
        out += "  " + usage + std::string(usage.size() < 28 ? 28 - usage.size() : 1, ' ') + std::string(c.summary) + "\n";
    }
    return out;
}

std::optional<std::string> ScriptGrammar::Check(const Command& command, std::vector<ScriptArg>& args) {
    std::size_t required = 0;
    for (const Arg& a : command.args) required += a.optional ? 0 : 1;
    const std::string name(command.name);
    // For drag, 4 of 5 arguments are required, so three words give "drag takes 4 to 5 arguments,
    // not 3: " and then the usage.
    if (args.size() < required || args.size() > command.args.size()) {
        std::string wanted = required == command.args.size()
                                 ? (required == 0 ? "no arguments" : std::to_string(required) + (required == 1 ? " argument" : " arguments"))
                                 : std::to_string(required) + " to " + std::to_string(command.args.size()) + " arguments";
        return name + " takes " + wanted + ", not " + std::to_string(args.size()) + ": " + Usage(command);
    }
    // The count check above guarantees a table entry for each word. The first word that does not
    // fit ends the check.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (auto why = CheckArg(command.args[i], args[i])) return name + ": " + *why;
    // Runs last, when the verb is known to be one of the four choices.
    if (command.op == ScriptOp::Ads) return CheckAds(args);
    return std::nullopt;
}

}  // namespace grove
