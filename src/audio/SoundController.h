// Placeholder until the sound settings controller lands: only what the advert controller calls.
#pragma once

namespace grove {

class SoundController {
public:
    static SoundController& Shared();
    void SetSoundAds(bool ads);
};

}  // namespace grove
