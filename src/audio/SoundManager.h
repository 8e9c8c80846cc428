// Plays the game's audio from designer clips: the looping music (started a delay after the first
// frame, dipped along a curve while the level-complete window opens), one persistent click
// source, a fresh source per one-shot effect (freed once its clip has played through), and
// impact sounds per body category with a cool-down each, so a pile of bodies cannot flood the
// mixer. Requests arrive through SoundController, with which it registers in its first frame.
#pragma once

#include <vector>

#include "host/data/Assets.h"
#include "host/runtime/Curve.h"
#include "host/scene/Component.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioMixer.h"
#include "host/sound/AudioSource.h"

namespace grove {

class SoundManager : public Component {
public:
    using Clip = AssetRef<AudioClip>;
    using Group = AssetRef<AudioMixerGroup>;

    Group mixerMusic;
    Group mixerEffects;
    Clip Back;
    float BackVolume = 1;
    float BackDelay = 1;
    // Factor on BackVolume over the seconds after the window opens; its last value stays.
    Curve BackFadeInOut;
    Clip Click;
    float clickVolume = 1;
    Clip SeedOnGound;
    float SeedOnGoundVolume = 1;
    Clip GrowTree;
    float GrowTreeVolume = 1;
    Clip CollectLeaf;
    float CollectLeafVolume = 1;
    Clip ShowWindowComplete;
    float ShowWindowCompleteVolume = 1;
    std::vector<Clip> WindowLeafs;  // by the revealed leaf's position 0, 1, 2
    std::vector<float> WindowLeafsVolume;
    Clip BlockStone;
    float BlockStoneVolume = 1;
    Clip BlockSand;
    float BlockSandVolume = 1;
    Clip BlockWood;
    float BlockWoodVolume = 1;
    std::vector<Clip> PhPlayer;
    std::vector<float> PhPlayerVolume;
    float DelayAfterPhPlayer = 0.5f;
    std::vector<Clip> PhSand;
    std::vector<float> PhSandVolume;
    float DelayAfterPhSand = 0.5f;
    std::vector<Clip> PhWood;
    std::vector<float> PhWoodVolume;
    float DelayAfterPhWood = 0.5f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

    // Mutes or unmutes the music and the click; effects already sounding keep what they had.
    void SetSoundEnable(bool sound_enable);
    // The music starts again from its beginning after BackDelay.
    void PlayBack();
    // Restarts the one click source, cutting off a click still sounding.
    void PlayClick();
    void PlaySeedOnGound();
    void PlayGrowTree();
    void PlayCollectLeaf();
    // Also starts the music dip (from its beginning if one is running), with or without a clip.
    void PlayShowWindowComplete();
    void PlayBlockStone();
    void PlayBlockSand();
    void PlayBlockWood();
    // Position 0, 1 or 2 of WindowLeafs; a position without a clip or a volume plays nothing.
    void PlayWindowLeafs(int number);
    // A random clip of the category at its base volume times `volume` (0.2 to 1), unless the
    // category is cooling down after its last sound.
    void PlayPhPlayer(float volume);
    void PlayPhSand(float volume);
    void PlayPhWood(float volume);

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

    AudioSource* BackSource() const { return backSource.get(); }
    AudioSource* ClickSource() const { return clickSource.get(); }

private:
    // A source on this object, not started, muted when the player has sound off.
    AudioSource* AddNewAudioSource(const Clip& clip, float volume, const Group& audioMixer);
    Routine DelayPlayBack();
    Routine DestroySourceIEnumerator(Ref<AudioSource> audioSource, double delay);
    void PlayOneShot(const Clip& clip, float volume);
    void PlayImpact(const std::vector<Clip>& clips, const std::vector<float>& volumes, float& timer,
                    float delay, float volume);
    // Says which designer lists break their promises, and what will happen instead.
    void ReportBadData() const;

    Ref<AudioSource> backSource;
    Ref<AudioSource> clickSource;
    bool checkBackFadeInOut = false;
    float timerBackFadeInOut = 0;
    float timerDelayAfterPhPlayer = 0;
    float timerDelayAfterPhSand = 0;
    float timerDelayAfterPhWood = 0;
};

}  // namespace grove
