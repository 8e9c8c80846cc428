// Loaded assets (clips, materials, meshes, pictures, fonts, text resources) shared by path.
// An asset type says how it loads by specialising AssetTraits:
//
//     template <> struct AssetTraits<AudioClip> {
//         static constexpr const char* name = "audio clip";
//         static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);
//     };
//
// and a component holds it as an `AssetRef<AudioClip>` field, which data names by its path.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "host/data/FieldVisitor.h"
#include "host/data/Paths.h"

namespace grove {

template <class T>
struct AssetTraits;

class AssetCache {
public:
    template <class T>
    static std::shared_ptr<T> Get(const std::string& path, std::string& error) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& cache = Entries();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        auto file = Paths::ResolveAsset(path, &error);
        if (!file) return nullptr;
        std::shared_ptr<T> loaded = AssetTraits<T>::Load(*file, error);
        if (loaded) cache.emplace(key, loaded);
        return loaded;
    }
    // Puts an asset made in code (tests, generated) under a path.
    template <class T>
    static void Put(const std::string& path, std::shared_ptr<T> asset) {
        Entries()[std::make_pair(std::type_index(typeid(T)), path)] = std::move(asset);
    }
    static void Clear() { Entries().clear(); }

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Entries() {
        static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> entries;
        return entries;
    }
};

template <class T>
class AssetRef : public AssetRefBase {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset, std::string p = {}) : ptr(std::move(asset)) { path = std::move(p); }

    std::shared_ptr<T> ptr;
    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }

    bool Load(std::string& error) override {
        ptr = AssetCache::Get<T>(path, error);
        return ptr != nullptr;
    }
    void Clear() override {
        path.clear();
        ptr.reset();
    }
    const char* TypeName() const override { return AssetTraits<T>::name; }
};

}  // namespace grove
