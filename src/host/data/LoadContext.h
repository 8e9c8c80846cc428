// What reading a file's fields needs from the load around it: objects of the same file by path,
// and templates by asset path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/data/LoadResult.h"

namespace grove {

class SceneObject;
class Template;

// The files being loaded, innermost first: a template that asks for one of them is a cycle.
struct LoadChain {
    std::filesystem::path file;  // resolved; empty for text that is not a file
    std::string name;            // as messages name it
    const LoadChain* parent = nullptr;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The file being read, as messages name it.
    virtual const std::string& File() const = 0;
    // An object of this file by its path from the file's root ("." is the root itself); nullptr
    // and a reason when there is no such object.
    virtual SceneObject* FindObject(std::string_view path, std::string& why) = 0;
    // A template by asset path, loaded once. A fault of the reference itself (a cycle, a path that
    // leaves the asset root) comes back with no file set; see Within().
    virtual LoadResult<Template*> FindTemplate(std::string_view path) = 0;
};

}  // namespace grove
