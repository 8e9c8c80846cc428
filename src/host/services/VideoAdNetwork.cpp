#include "host/services/VideoAdNetwork.h"

#include "host/services/DesktopVideoAdNetwork.h"

namespace grove {
namespace {
std::unique_ptr<VideoAdNetwork> active;
}

VideoAdNetwork& VideoAdNetwork::Active() {
    if (!active) active = std::make_unique<DesktopVideoAdNetwork>();
    return *active;
}

VideoAdNetwork* VideoAdNetwork::SetActive(std::unique_ptr<VideoAdNetwork> network) {
    active = std::move(network);
    return active.get();
}

}  // namespace grove
