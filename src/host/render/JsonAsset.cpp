/*
 * Loads JSON assets whose root must be an object, and words their errors. Read passes a file's
 * text to Parse; both return null with the reason in `error`, which stays untouched on success.
 */
#include "host/render/JsonAsset.h"

#include <fstream>
#include <sstream>

namespace grove::JsonAsset {

std::optional<Json> Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open '" + file.string() + "'";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

std::optional<Json> Parse(std::string_view text, std::string& error) {
    JsonParse parsed = ParseJson(text);
    if (!parsed.value) {
        error = parsed.place + ": " + parsed.what;
        return std::nullopt;
    }
    // The parser accepts other roots, such as an array; refusing them here lets callers look up
    // keys directly.
    if (!parsed.value->is_object()) {
        error = "/: expected an object {...}, found " + JsonBrief(*parsed.value);
        return std::nullopt;
    }
    return parsed.value;
}

std::string UnknownKey(const Json& object, std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) return it.key();
    }
    return {};
}

std::string At(const std::string& pointer, const std::string& what) {
    // An empty pointer means the root: At("", "bad") gives "/: bad".
    return (pointer.empty() ? std::string("/") : pointer) + ": " + what;
}

}  // namespace grove::JsonAsset
