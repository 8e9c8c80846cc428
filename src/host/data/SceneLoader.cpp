/*
 * Takes an asset path or a text through resolving, reading, parsing and building, and gives back a
 * whole hierarchy or one error. LoadFileWithin does the file work and does not log; LoadFile and
 * LoadText add the log line. LoadInto and LoadTemplate go through LoadFile, so a failure is logged
 * once and they just pass its error on.
 */
#include "host/data/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/data/HierarchyBuilder.h"
#include "host/data/JsonText.h"
#include "host/data/Paths.h"
#include "host/runtime/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/Template.h"

namespace grove {
namespace {

using Tree = LoadResult<std::unique_ptr<SceneObject>>;

Tree Build(std::string_view text, const LoadChain& chain) {
    JsonParse parsed = ParseJson(text);
    if (!parsed.value) return LoadError{chain.name, parsed.place, parsed.what, {}};
    try {
        // The builder keeps a reference to chain, so chain must outlive this call; the callers'
        // temporaries last until Build returns.
        return HierarchyBuilder(chain).Build(*parsed.value);
    } catch (const std::exception& e) {
        // Every check above should keep the JSON library from throwing; this keeps a missed one
        // from taking the game down with a designer's file.
        return LoadError{chain.name, "", std::string("could not be read: ") + e.what(), {}};
    }
}

template <class T>
LoadResult<T> Logged(LoadResult<T> r) {
    // Logs on the way through and hands the result back unchanged, so the caller still has to
    // check it.
    if (!r) Log::Error("LOAD", r.error().Message() + "; nothing was loaded");
    return r;
}

}  // namespace

std::string SceneLoader::NameOf(std::string_view path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

Tree SceneLoader::LoadFileWithin(std::string_view path, const LoadChain* within) {
    const std::string name = NameOf(path);
    std::string why;
    std::optional<std::filesystem::path> file = Paths::ResolveAsset(path, &why);
    if (!file) return LoadError{std::string(path), "", why, {}};
    // The overloads taking an error code report trouble such as a denied folder as false instead
    // of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
        return LoadError{name, "",
                         std::filesystem::exists(*file, ec) ? "is not a file" : "no such file under the asset root " +
                                                                                    Paths::AssetRoot().string(),
                         {}};
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty file sets the fail bit on text, not on in, so it
    // goes on to the parser and is refused there as a syntax error.
    if (!in) return LoadError{name, "", "cannot be read", {}};
    // The chain links back to the files that asked for this one, which lets a cycle be found
    // further down.
    return Build(text.str(), LoadChain{*file, name, within});
}

Tree SceneLoader::LoadFile(std::string_view path) { return Logged(LoadFileWithin(path, nullptr)); }

Tree SceneLoader::LoadText(std::string_view text, std::string_view name) {
    return Logged(Build(text, LoadChain{{}, std::string(name), nullptr}));
}

LoadResult<SceneObject*> SceneLoader::LoadInto(Scene& scene, std::string_view path, SceneObject* parent) {
    Tree tree = LoadFile(path);
    // The result types differ, so the error is moved across by itself. Returning here, before
    // Adopt, leaves the scene untouched.
    if (!tree) return std::move(tree.error());
    return scene.Adopt(tree.Take(), parent);
}

LoadResult<std::unique_ptr<Template>> SceneLoader::LoadTemplate(std::string_view path) {
    Tree tree = LoadFile(path);
    if (!tree) return std::move(tree.error());
    // Stores the normalized name, so different spellings of one path give the same template name.
    return std::make_unique<Template>(NameOf(path), tree.Take());
}

}  // namespace grove
