#include "host/services/VideoAdNetwork.h"

#include "host/runtime/Shared.h"
#include "host/services/DesktopVideoAdNetwork.h"

namespace grove {
namespace {
std::unique_ptr<VideoAdNetwork> active;
bool madeByDefault = false;  // by Active(), not put in use with SetActive
}

VideoAdNetwork& VideoAdNetwork::Active() {
    if (!active) {
        active = std::make_unique<DesktopVideoAdNetwork>();
        madeByDefault = true;
        // The default is the app's own, made for this run's host: a restart starts afresh. One put
        // in use with SetActive belongs to whoever put it there, and stays.
        SharedInstances::OnReset([] {
            if (madeByDefault) active.reset();
            madeByDefault = false;
        });
    }
    return *active;
}

VideoAdNetwork* VideoAdNetwork::SetActive(std::unique_ptr<VideoAdNetwork> network) {
    madeByDefault = false;
    active = std::move(network);
    return active.get();
}

}  // namespace grove
