// Mixer groups: named volume stages that sources send their output to ("Music", "Effects"), each
// feeding a parent group up to the mixer's first group (its master). A source is heard at its own
// volume times every group's volume along that chain.
//
// A mixer is an asset (JSON):
//     { "groups": [ { "name": "Master", "volume": 1 },
//                   { "name": "Music", "parent": "Master", "volume": 0.8 },
//                   { "name": "Effects", "volume": 1 } ] }     // parent defaults to the first group
// and data names a group as "sounds/Main.mixer.json#Music" (no '#...' means the master group).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/Assets.h"

namespace grove {

class AudioMixer;

// One volume stage of a mixer; owned by its mixer.
class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& mixer() const { return *mixer_; }

    float volume() const { return volume_; }
    // Linear factor; below 0 counts as 0.
    void SetVolume(float v) { volume_ = v < 0 ? 0 : v; }
    // This group's volume times its parents'.
    float EffectiveVolume() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volume)
        : name_(std::move(name)), parent_(parent), mixer_(&mixer), volume_(volume) {}

    std::string name_;
    AudioMixerGroup* parent_;
    AudioMixer* mixer_;
    float volume_;
};

// A tree of groups under one master, shared by the sources that send to it.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with one group, its master.
    static std::shared_ptr<AudioMixer> Create(std::string name, std::string masterName = "Master");
    // Parses a mixer file's text; on failure returns null and says why in `error`.
    static std::shared_ptr<AudioMixer> Parse(std::string_view json, std::string name, std::string& error);
    static std::shared_ptr<AudioMixer> Load(const std::filesystem::path& file, std::string& error);

    const std::string& name() const { return name_; }
    AudioMixerGroup& master() const { return *groups_.front(); }
    // Adds a group under `parent` (the master when null). Names are unique within a mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, AudioMixerGroup* parent = nullptr, float volume = 1);
    // The group, sharing ownership of the mixer; null when absent.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

template <>
struct AssetTraits<AudioMixer> {
    static constexpr const char* name = "audio mixer";
    static std::shared_ptr<AudioMixer> Load(const std::filesystem::path& file, std::string& error) {
        return AudioMixer::Load(file, error);
    }
};

// "file#Group": loads (or reuses) the mixer file and hands out the group; it keeps its mixer alive.
template <>
struct AssetTraits<AudioMixerGroup> {
    static constexpr const char* name = "audio mixer group";
    static std::shared_ptr<AudioMixerGroup> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace grove
