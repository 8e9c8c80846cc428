// A full-screen advert of a desktop advert network, from the moment it is put on the screen until
// it is closed: a countdown of its playing time, and a close button that the viewer may press at
// any moment. A rewarded video earns its reward when the countdown reaches zero; closing it before
// that forfeits the reward. Main thread only: the network turns what happens into its events.
//
// One advert at a time, as on a phone: while one is up, another cannot be presented.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace grove {

class DesktopAdvert {
public:
    // A placement video is neither: it ends finished when watched to the end, skipped otherwise.
    enum class Kind { Interstitial, RewardedVideo, PlacementVideo };
    struct Handlers {
        std::function<void()> playedToEnd;        // the countdown reached zero
        std::function<void(bool playedToEnd)> closed;
    };

    DesktopAdvert(Kind kind, std::string source, double seconds, Handlers handlers);

    Kind kind() const { return kind_; }
    // The unit or placement it was shown for.
    const std::string& source() const { return source_; }
    double secondsLeft() const { return seconds_left_; }
    bool playedToEnd() const { return played_to_end_; }
    bool open() const { return open_; }

    // Game time passing while it plays (the overlay calls this every frame).
    void Advance(double seconds);
    // Jumps to the end of the countdown (tests and scripts).
    void PlayToEnd();
    // The close button.
    void Close();

    // The advert on the screen, or nullptr.
    static DesktopAdvert* Showing();
    // Puts `advert` on the running host's screen, over everything. False, and nothing shown, when
    // there is no host or another advert is up.
    static bool Present(std::shared_ptr<DesktopAdvert> advert);

private:
    Kind kind_;
    std::string source_;
    double seconds_left_;
    Handlers handlers_;
    bool played_to_end_ = false;
    bool open_ = true;
};

}  // namespace grove
