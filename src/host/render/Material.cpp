/*
 * Keeps named float, colour and texture properties in three ordered maps and builds them from
 * checked JSON. Load and Parse differ only in where the JSON and the name come from; both hand
 * over to FromJson, which gives back either a complete material or null with a reason in error.
 * The setters add one to the version counter, while FromJson fills the maps directly, so a freshly
 * loaded material is at version 0.
 */
#include "host/render/Material.h"

#include "host/data/Paths.h"
#include "host/render/JsonAsset.h"

namespace grove {

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // The maps compare with std::less<>, so find takes the string_view as it is; a std::string key
    // is built only when the property is new.
    auto it = floats_.find(property);
    if (it == floats_.end()) floats_.emplace(std::string(property), value);
    else it->second = value;
    // Counts even when the value set equals the old one.
    ++version_;
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

ColorRGBA Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? ColorRGBA::White() : it->second;
}

void Material::SetColor(std::string_view property, ColorRGBA value) {
    auto it = colors_.find(property);
    if (it == colors_.end()) colors_.emplace(std::string(property), value);
    else it->second = value;
    ++version_;
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

std::string Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

void Material::SetTexture(std::string_view property, std::string assetPath) {
    textures_[std::string(property)] = std::move(assetPath);
    ++version_;
}

std::shared_ptr<Material> Material::Load(const std::filesystem::path& file, std::string& error) {
    auto json = JsonAsset::Read(file, error);
    // The name is the file name without its last extension: sand.json gives "sand".
    return json ? FromJson(*json, file.stem().string(), error) : nullptr;
}

std::shared_ptr<Material> Material::Parse(std::string_view text, std::string name, std::string& error) {
    auto json = JsonAsset::Parse(text, error);
    return json ? FromJson(*json, std::move(name), error) : nullptr;
}

std::shared_ptr<Material> Material::FromJson(const Json& j, std::string name, std::string& error) {
    if (std::string bad = JsonAsset::UnknownKey(j, {"shader", "renderQueue", "floats", "colors", "textures"}); !bad.empty()) {
        error = JsonAsset::At("/" + bad, "unknown key (a material has shader, renderQueue, floats, colors and textures)");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    if (j.contains("shader") && !JsonAsset::Value(j["shader"], "/shader", m->shader, error)) return nullptr;
    // The member starts as "Standard", so a missing key passes and only an explicit empty string
    // is refused here.
    if (m->shader.empty()) {
        error = JsonAsset::At("/shader", "a material needs the name of its shader");
        return nullptr;
    }
    if (j.contains("renderQueue") && !JsonAsset::Value(j["renderQueue"], "/renderQueue", m->renderQueue, error)) return nullptr;
    for (const char* group : {"floats", "colors", "textures"}) {
        if (!j.contains(group)) continue;
        const Json& props = j[group];
        const std::string at = std::string("/") + group;
        // Must come before the loop: it.key() works only on objects, and nlohmann's iterators
        // throw for it on lists and plain values.
        if (!props.is_object()) {
            error = JsonAsset::At(at, "expected an object of named properties, found " + JsonBrief(props));
            return nullptr;
        }
        for (auto it = props.begin(); it != props.end(); ++it) {
            const std::string place = at + "/" + it.key();
            // The first letter tells the three groups apart, so a further group would need a
            // letter and a branch of its own.
            if (group[0] == 'f') {
                float f = 0;
                if (!JsonAsset::Value(*it, place, f, error)) return nullptr;
                m->floats_[it.key()] = f;
            } else if (group[0] == 'c') {
                ColorRGBA c;
                if (!JsonAsset::Value(*it, place, c, error)) return nullptr;
                m->colors_[it.key()] = c;
            } else {
                std::string path;
                if (!JsonAsset::Value(*it, place, path, error)) return nullptr;
                // ResolveAsset serves only as a check here: the map keeps the path as the file
                // wrote it, not a resolved one.
                if (std::string why; !Paths::ResolveAsset(path, &why)) {
                    error = JsonAsset::At(place, why);
                    return nullptr;
                }
                m->textures_[it.key()] = path;
            }
        }
    }
    return m;
}

}  // namespace grove
