/*
 * Builds mixers from JSON and hands out their groups. An asset name is split into file and group,
 * the file is parsed into a tree whose first group is the master, and the chosen group comes back.
 * The mixer owns its groups, yet the pointers handed out by AddGroup and FindGroup share ownership
 * of the mixer itself, so holding one group keeps the whole tree alive.
 */
#include "host/sound/AudioMixer.h"

#include <cassert>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/data/Paths.h"

namespace grove {

float AudioMixerGroup::EffectiveVolume() const {
    float v = 1;
    // Multiplied afresh on each call, so a changed volume counts at the next one: 0.5 under 0.8
    // under a master of 1 gives 0.4, and a 0 anywhere gives silence.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) v *= g->volume_;
    return v;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::string masterName) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // The master goes in first because master() reads the front of the list.
    mixer->groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*mixer, std::move(masterName), nullptr, 1)));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent, float volume) {
    assert(!FindGroup(groupName) && "mixer group names are unique within a mixer");
    assert((!parent || &parent->mixer() == this) && "a group's parent belongs to the same mixer");
    auto* group = new AudioMixerGroup(*this, std::move(groupName), parent ? parent : &master(), 0);
    // Goes through SetVolume because the constructor does not raise a negative volume to 0.
    group->SetVolume(volume);
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(group));
    // Counts as an owner of the mixer but points at the group, whose address stays put as the list
    // grows since each group is allocated on its own.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) {
    for (auto& g : groups_)
        if (g->name() == groupName) return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g.get());
    return nullptr;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, std::string name, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = name + ": not valid JSON";
        return nullptr;
    }
    const auto groups = doc.is_object() ? doc.find("groups") : doc.end();
    if (!doc.is_object() || groups == doc.end() || !groups->is_array() || groups->empty()) {
        error = name + ": needs a non-empty \"groups\" list";
        return nullptr;
    }
    std::shared_ptr<AudioMixer> mixer;
    // Order matters: a parent has to be listed earlier, so neither a cycle nor a group that is its
    // own parent can arise.
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const nlohmann::json& g = (*groups)[i];
        std::string where = name + ": /groups/" + std::to_string(i);
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty()) {
            error = where + ": a group needs a \"name\" string";
            return nullptr;
        }
        std::string groupName = g["name"].get<std::string>();
        float volume = 1;
        if (g.contains("volume")) {
            if (!g["volume"].is_number() || g["volume"].get<double>() < 0) {
                error = where + ": \"volume\" must be a number of 0 or more, got " + g["volume"].dump();
                return nullptr;
            }
            volume = g["volume"].get<float>();
        }
        if (!mixer) {
            if (g.contains("parent")) {
                error = where + ": the first group is the master and has no parent";
                return nullptr;
            }
            mixer = Create(name, groupName);
            mixer->master().SetVolume(volume);
            continue;
        }
        // Checked here because AddGroup merely asserts it, and asserts vanish in builds with
        // NDEBUG.
        if (mixer->FindGroup(groupName)) {
            error = where + ": group \"" + groupName + "\" is named twice";
            return nullptr;
        }
        AudioMixerGroup* parent = &mixer->master();
        if (g.contains("parent")) {
            auto found = g["parent"].is_string() ? mixer->FindGroup(g["parent"].get<std::string>()) : nullptr;
            if (!found) {
                error = where + ": parent " + g["parent"].dump() + " is not a group listed before it";
                return nullptr;
            }
            parent = found.get();
        }
        mixer->AddGroup(std::move(groupName), parent, volume);
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open '" + file.string() + "'";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string(), error);
}

std::shared_ptr<AudioMixerGroup> AssetTraits<AudioMixerGroup>::Load(const std::filesystem::path& file, std::string& error) {
    std::string full = file.generic_string();
    // "sounds/Main.mixer.json#Music" splits at the last '#' into the file and "Music"; without a
    // '#', or with nothing after it, the master is chosen.
    std::size_t hash = full.rfind('#');
    std::string groupName = hash == std::string::npos ? std::string() : full.substr(hash + 1);
    std::filesystem::path mixerFile = hash == std::string::npos ? file : std::filesystem::path(full.substr(0, hash));
    // Through the cache, so that every group of one file shares one mixer.
    std::filesystem::path rel = mixerFile.lexically_relative(Paths::AssetRoot());
    // A file outside the asset root is loaded anew on each call here, so its groups do not share a
    // mixer between calls.
    std::shared_ptr<AudioMixer> mixer = rel.empty() || *rel.begin() == ".."
                                            ? AudioMixer::Load(mixerFile, error)
                                            : AssetCache::Get<AudioMixer>(rel.generic_string(), error);
    if (!mixer) return nullptr;
    // Asked for by name because master() gives a bare reference, which would not keep the mixer
    // alive once this local pointer goes.
    if (groupName.empty()) return mixer->FindGroup(mixer->master().name());
    auto group = mixer->FindGroup(groupName);
    if (!group) error = mixerFile.filename().string() + ": no group named \"" + groupName + "\"";
    return group;
}

}  // namespace grove
