#include "host/services/AdNetwork.h"

#include "host/services/DesktopAdNetwork.h"

namespace grove {
namespace {
std::unique_ptr<AdNetwork> active;
}

AdNetwork& AdNetwork::Active() {
    if (!active) active = std::make_unique<DesktopAdNetwork>();
    return *active;
}

AdNetwork* AdNetwork::SetActive(std::unique_ptr<AdNetwork> network) {
    active = std::move(network);
    return active.get();
}

}  // namespace grove
