/*
 * Turns designer JSON text into a value or into a place and a fault. ParseJson runs the library's
 * parser with a callback that tracks open containers, so a repeated key can be named by its
 * pointer while a syntax error keeps the parser's line and column. JsonPointer writes its tokens
 * with the same escaping as the duplicate check. JsonBrief renders a bounded piece of a value for
 * messages.
 */
#include "host/data/JsonText.h"

#include <unordered_set>

namespace grove {
namespace {

// Escapes the two characters a pointer reserves, one input character at a time, so an escape is
// never escaped again: the key "a/b~c" becomes "/a~1b~0c".
void AppendToken(std::string& out, std::string_view token) {
    out += '/';
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." gives
// place "line 3, column 5" and the rest as the fault.
void SplitParseError(const std::string& what, std::string& place, std::string& fault) {
    std::string_view w(what);
    // 15 is the length of "parse error at ". Errors of other kinds lack that phrase and lose just
    // their bracketed prefix.
    if (auto at = w.find("parse error at "); at != std::string_view::npos) w.remove_prefix(at + 15);
    else if (auto br = w.find("] "); br != std::string_view::npos) w.remove_prefix(br + 2);
    // Without a leading "line " the place stays empty and the whole text is the fault.
    if (auto colon = w.find(": "); colon != std::string_view::npos && w.starts_with("line ")) {
        place = std::string(w.substr(0, colon));
        fault = std::string(w.substr(colon + 2));
    } else {
        fault = std::string(w);
    }
}

}  // namespace

std::string JsonPointer::ToString() const {
    if (tokens_.empty()) return "/";
    std::string out;
    for (auto& t : tokens_) AppendToken(out, t);
    return out;
}

std::string JsonPointer::With(std::string_view key) const {
    // Starts from nothing at the root, since ToString() gives "/" there and the key would come out
    // as "//key".
    std::string out = tokens_.empty() ? std::string() : ToString();
    AppendToken(out, key);
    return out;
}

JsonParse ParseJson(std::string_view text) {
    // The parser's callback sees every key; a stack of open containers gives each one its place.
    struct Open {
        bool array;
        std::size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };
    // The innermost container is last. The indexes and current keys of the ones around it spell
    // the path to it.
    std::vector<Open> open;
    std::string duplicate;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                open.push_back({event == Json::parse_event_t::array_start, 0, {}, {}});
                break;
            case Json::parse_event_t::key: {
                Open& o = open.back();
                o.key = parsed.get<std::string>();
                // Just the first repeat is kept. In [{"a":1},{"a":1,"a":2}] the array's index is 1
                // by then, which gives "/1/a".
                if (!o.keys.insert(o.key).second && duplicate.empty()) {
                    for (std::size_t i = 0; i + 1 < open.size(); ++i)
                        AppendToken(duplicate, open[i].array ? std::to_string(open[i].index) : open[i].key);
                    AppendToken(duplicate, o.key);
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                open.pop_back();
                // A closed container is one finished element of the array around it, as a plain
                // value is, so both cases advance the index.
                if (!open.empty() && open.back().array) ++open.back().index;
                break;
            case Json::parse_event_t::value:
                if (!open.empty() && open.back().array) ++open.back().index;
                break;
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    };
    JsonParse out;
    try {
        Json value = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/true);
        // Reached when the syntax is sound; a syntax error throws first and is reported instead of
        // a repeated key.
        if (!duplicate.empty()) {
            out.place = duplicate;
            out.what = "key written twice in one object; keep one";
            return out;
        }
        out.value = std::move(value);
    } catch (const Json::exception& e) {
        SplitParseError(e.what(), out.place, out.what);
    }
    return out;
}

namespace {
// Renders only as much as a message shows, so that a huge or absurdly deep value costs nothing.
void Brief(const Json& v, std::string& out, int depth) {
    constexpr std::size_t kEnough = 40;
    if (out.size() > kEnough) return;
    if (!v.is_structured()) {
        // The replace handler substitutes invalid UTF-8, where the default one would throw while a
        // message is being built.
        out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    if (depth > 3) {
        out += v.is_array() ? "[...]" : "{...}";
        return;
    }
    out += v.is_array() ? '[' : '{';
    bool first = true;
    // Stops early only once out is past kEnough, so JsonBrief then always cuts the text and marks
    // it with "...".
    for (auto it = v.begin(); it != v.end() && out.size() <= kEnough; ++it) {
        if (!first) out += ',';
        first = false;
        if (v.is_object()) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
        Brief(*it, out, depth + 1);
    }
    out += v.is_array() ? ']' : '}';
}
}  // namespace

std::string JsonBrief(const Json& value) {
    std::string s;
    Brief(value, s, 0);
    // 37 characters and three dots keep the result at 40.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

}  // namespace grove
