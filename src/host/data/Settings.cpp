/*
 * Answers settings by name from two layers: values set at run time, then the asset settings file
 * with the user's file merged over it. The files are read on the first Find or Set, or by calling
 * Load. The typed getters go through Find and return the caller's fallback when a value is missing
 * or of the wrong kind, logging just the second case.
 */
#include "host/data/Settings.h"

#include <fstream>
#include <sstream>

#include "host/data/Paths.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {
using json = nlohmann::json;
json merged = json::object();
json overrides = json::object();
// Set by Load even when a file was missing or broken, so a bad file is not read and logged again
// at each lookup.
bool loaded = false;

void MergeFile(const std::filesystem::path& file, bool required) {
    std::ifstream in(file);
    if (!in) {
        if (required) Log::Error("SETTINGS", file.string() + ": cannot be read; built-in defaults stand");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parsed in full before merging, so a broken file leaves merged as it was. Comments are
        // not accepted here, unlike in ParseJson.
        json j = json::parse(text.str());
        if (!j.is_object()) {
            Log::Error("SETTINGS", file.string() + ": not a JSON object; ignored");
            return;
        }
        // Objects merge key by key: {"a":{"b":1,"c":2}} patched with {"a":{"b":3}} keeps c. Arrays
        // are replaced whole, and a null removes the key.
        merged.merge_patch(j);
    } catch (const json::parse_error& e) {
        Log::Error("SETTINGS", file.string() + ": " + e.what() + "; ignored");
    }
}

const json* Lookup(const json& root, std::string_view name) {
    // The whole name is tried as one key first, because Set stores "a.b" under that literal key;
    // only then is it split at the dots.
    if (auto it = root.find(std::string(name)); it != root.end()) return &*it;
    const json* at = &root;
    while (!name.empty()) {
        std::size_t dot = name.find('.');
        std::string head(name.substr(0, dot));
        // Names that run past a plain value end here: "a.b.c" finds nothing when "a.b" is a
        // number.
        if (!at->is_object()) return nullptr;
        auto it = at->find(head);
        if (it == at->end()) return nullptr;
        at = &*it;
        name = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    }
    return at;
}
}  // namespace

void Settings::Load() {
    // Loading again also drops what Set stored.
    merged = json::object();
    overrides = json::object();
    MergeFile(Paths::AssetRoot() / "settings.json", true);
    // Merged second, so the user's values win over the asset file's.
    MergeFile(Paths::ConfigDir() / "settings.json", false);
    loaded = true;
}

void Settings::Clear() {
    merged = json::object();
    overrides = json::object();
    loaded = false;
}

void Settings::Set(std::string_view name, json value) {
    if (!loaded) Load();  // a first Find would load and drop what is set here
    overrides[std::string(name)] = std::move(value);
}

std::optional<json> Settings::Find(std::string_view name) {
    if (!loaded) Load();
    if (const json* o = Lookup(overrides, name)) return *o;
    if (const json* m = Lookup(merged, name)) return *m;
    return std::nullopt;
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
    auto v = Find(name);
    if (v && v->is_string()) return v->get<std::string>();
    if (v) Log::Error("SETTINGS", std::string(name) + ": expected text, found " + v->dump() + "; using the default");
    return std::string(fallback);
}

double Settings::GetNumber(std::string_view name, double fallback) {
    auto v = Find(name);
    if (v && v->is_number()) return v->get<double>();
    if (v && v->is_string()) {
        try {
            // stod throws on text that does not start with a number or is out of range; the empty
            // catch lets that fall through to the log line and the fallback.
            return std::stod(v->get<std::string>());
        } catch (...) {
        }
    }
    if (v) Log::Error("SETTINGS", std::string(name) + ": expected a number, found " + v->dump() + "; using the default");
    return fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
    auto v = Find(name);
    if (v && v->is_boolean()) return v->get<bool>();
    if (v && v->is_string()) {
        // Text is matched exactly, so "True" is refused, as is the JSON number 1.
        if (*v == "true" || *v == "1") return true;
        if (*v == "false" || *v == "0") return false;
    }
    if (v) Log::Error("SETTINGS", std::string(name) + ": expected true or false, found " + v->dump() + "; using the default");
    return fallback;
}

}  // namespace grove
