// The second advert network's SDK: initialised with a game identifier, it keeps its named
// placements loaded by itself and reports how each show ended through the show's callback, on
// whatever thread it likes.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace grove {

class VideoAdNetwork {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };

    virtual ~VideoAdNetwork() = default;

    virtual void Initialize(std::string_view gameId) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    // A placement that is not ready reports Failed.
    virtual void Show(std::string_view placementId, ShowOptions options) = 0;

    // The network in use: the desktop one, made from the settings on first use.
    static VideoAdNetwork& Active();
    // Puts `network` in use and returns it; nullptr makes the next Active() build the default.
    static VideoAdNetwork* SetActive(std::unique_ptr<VideoAdNetwork> network);
};

}  // namespace grove
