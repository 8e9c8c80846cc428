// The silent device: used headless and whenever no sound device opens. Its voices run on game
// time with their clips' lengths, as a real device's would, and each start is recorded so that
// tests and scripts can see what was played: the newest kKeptPlays of them, so that a long
// headless run does not grow without end.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/sound/AudioDevice.h"

namespace grove {

class NullAudioDevice : public AudioDevice {
public:
    // One start of a clip.
    struct PlayRecord {
        VoiceId voice = 0;
        std::string clip;   // the clip's name (its asset path)
        std::string owner;  // path of the object that played it
        std::string group;  // output group, empty for none
        double time = 0;    // game time of the start
        float offset = 0;   // seconds into the clip
        float volume = 1;
        float gain = 1;
        bool mute = false;
        bool loop = false;
        Vec3 position;
    };
    // A voice as it is now.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceState state;
        double start = 0;  // game time at which the clip's time 0 was (or would have been)
        bool started = false;
        // Sounding now, by game time: a clip without loop falls silent after its length.
        bool Sounding() const;
    };

    static constexpr std::size_t kKeptPlays = 1024;

    std::string_view Name() const override { return "null"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offset, const VoiceState& state,
              std::string_view owner) override;
    void Stop(VoiceId voice) override;
    void Update(VoiceId voice, const VoiceState& state) override;
    void SetListener(Vec3 position) override { listener_ = position; }

    // Oldest first.
    const std::deque<PlayRecord>& plays() const { return plays_; }
    // Plays of one clip, by its name.
    std::vector<PlayRecord> PlaysOf(std::string_view clip) const;
    void ClearPlays() { plays_.clear(); }
    const Voice* FindVoice(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    // Voices sounding now; of one clip when a name is given.
    int SoundingCount(std::string_view clip = {}) const;
    Vec3 listener() const { return listener_; }

private:
    std::unordered_map<VoiceId, Voice> voices_;
    std::deque<PlayRecord> plays_;
    VoiceId next_ = 1;
    Vec3 listener_;
};

}  // namespace grove
