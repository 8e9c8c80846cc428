// Reading designer JSON: parsing that reports where a file is broken (line and column for syntax,
// the JSON pointer for a key written twice), and the JSON pointer that loaders keep as they walk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace grove {

using Json = nlohmann::json;

// A place inside a document, grown and shrunk as a reader walks into it.
class JsonPointer {
public:
    void Push(std::string_view key) { tokens_.emplace_back(key); }
    void Push(std::size_t index) { tokens_.push_back(std::to_string(index)); }
    void Pop() { tokens_.pop_back(); }
    // RFC 6901 form; the whole document reads as "/".
    std::string ToString() const;
    // The same, with one more token.
    std::string With(std::string_view key) const;

private:
    std::vector<std::string> tokens_;
};

struct JsonParse {
    std::optional<Json> value;
    std::string place;  // where it broke, when value is empty
    std::string what;
};

// Comments (// and /* */) are allowed: designers annotate levels. A key written twice in one object
// is refused, since the parser would silently keep only the last.
JsonParse ParseJson(std::string_view text);

// A short rendering of a value for messages.
std::string JsonBrief(const Json& value);

}  // namespace grove
