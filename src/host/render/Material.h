// How a surface looks: the name of a shader and its named properties (floats such as "_Range",
// colours such as "_Color", textures by asset path such as "_MainTex"). A material asset is shared
// by every renderer that names it; a renderer's own copy (MeshRenderer::material) changes one
// object alone.
//
// The JSON form: {"shader": "Dissolve", "renderQueue": 2000, "floats": {"_Range": 1},
//                 "colors": {"_Color": [1, 0.9, 0.7, 1]}, "textures": {"_MainTex": "textures/sand.png"}}
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "host/data/Assets.h"
#include "host/runtime/Math.h"

namespace grove {

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(std::string shader) : shader(std::move(shader)) {}

    std::string name;
    std::string shader = "Standard";
    // Draw order: lower first; from kTransparentQueue on, blended and drawn back to front.
    int renderQueue = kOpaqueQueue;
    bool transparent() const { return renderQueue >= kTransparentQueue; }

    // A property that was never set reads as 0 (floats), white (colours) or empty (textures).
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;
    ColorRGBA GetColor(std::string_view property) const;
    void SetColor(std::string_view property, ColorRGBA value);
    bool HasColor(std::string_view property) const;
    std::string GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string assetPath);

    // The main colour, "_Color".
    ColorRGBA color() const { return GetColor("_Color"); }
    void SetColor(ColorRGBA c) { SetColor("_Color", c); }

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, ColorRGBA, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }

    // Grows on every change, so that a renderer knows when to send the properties again.
    std::uint64_t version() const { return version_; }

    static std::shared_ptr<Material> Load(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<Material> Parse(std::string_view text, std::string name, std::string& error);

private:
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, std::string name, std::string& error);

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, ColorRGBA, std::less<>> colors_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::uint64_t version_ = 0;
};

template <>
struct AssetTraits<Material> {
    static constexpr const char* name = "material";
    static std::shared_ptr<Material> Load(const std::filesystem::path& file, std::string& error) {
        return Material::Load(file, error);
    }
};

using MaterialRef = AssetRef<Material>;

}  // namespace grove
