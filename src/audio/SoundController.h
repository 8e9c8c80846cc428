// The one door through which the game asks for a sound. Owns the player's sound on/off setting
// (kept encrypted under "sound"), knows the scene's SoundManager once it has registered, and
// forwards every request to it; with no live manager a request is dropped and the game runs
// silently. Adverts silence the manager through SetSoundAds without touching the setting.
#pragma once

#include <memory>

#include "host/scene/Object.h"

namespace grove {

class SoundManager;

class SoundController {
public:
    // Reads the stored setting; use Shared(), which makes the one instance.
    SoundController();

    static SoundController& Shared();

    // A later registration replaces an earlier one; nothing unregisters (a destroyed manager
    // simply counts as absent).
    void SetSoundManager(SoundManager* manager);
    // Flips the setting, stores it, and mutes or unmutes the manager's music and click.
    void SetSound();
    // True mutes the manager's music and click for an advert; false puts the player's setting back.
    void SetSoundAds(bool ads);
    bool GetSoundEnable() const { return soundEnable; }

    void Click();
    void Back();
    void SeedOnGound();
    void GrowTree();
    void CollectLeaf();
    void WindowLeafs(int number);
    void ShowWindowComplete();
    void BlockStone();
    void BlockSand();
    void BlockWood();
    // `volume` is the impact's loudness factor, 0.2 to 1.
    void PhPlayer(float volume);
    void PhSand(float volume);
    void PhWood(float volume);

private:
    // The registered manager if it is still alive (also not already marked for destruction).
    SoundManager* Manager() const;

    static inline std::unique_ptr<SoundController> staticObject;
    Ref<SoundManager> soundManager;
    bool soundEnable;
};

}  // namespace grove
