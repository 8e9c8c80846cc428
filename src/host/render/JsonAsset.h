// Small JSON assets (materials, meshes, animator controllers): the file's text parsed, or a reason
// that names the place where it broke. Keys are checked against a known list so that a misspelt
// key is a fault, not a silent default.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "host/data/JsonText.h"
#include "host/data/ValueReader.h"

namespace grove {

namespace JsonAsset {

// Reads and parses a file; on failure null and "line 3, column 5: ..." in `error`.
std::optional<Json> Read(const std::filesystem::path& file, std::string& error);
// Parses text already in memory.
std::optional<Json> Parse(std::string_view text, std::string& error);

// The first key of `object` not in `known`, or empty.
std::string UnknownKey(const Json& object, std::initializer_list<const char*> known);
// "/a/b: what", the form every asset error takes.
std::string At(const std::string& pointer, const std::string& what);

// Reads a plain value with ValueReader; on failure writes "pointer: reason" into `error`.
template <class T>
bool Value(const Json& j, const std::string& pointer, T& out, std::string& error) {
    ValueFault fault;
    if (ValueReader::Read(j, out, fault)) return true;
    error = At(pointer + fault.where, fault.what);
    return false;
}

}  // namespace JsonAsset

}  // namespace grove
