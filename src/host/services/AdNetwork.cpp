#include "host/services/AdNetwork.h"

#include "host/runtime/Shared.h"
#include "host/services/DesktopAdNetwork.h"

namespace grove {
namespace {
std::unique_ptr<AdNetwork> active;
bool madeByDefault = false;  // by Active(), not put in use with SetActive
}

AdNetwork& AdNetwork::Active() {
    if (!active) {
        active = std::make_unique<DesktopAdNetwork>();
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

AdNetwork* AdNetwork::SetActive(std::unique_ptr<AdNetwork> network) {
    madeByDefault = false;
    active = std::move(network);
    return active.get();
}

}  // namespace grove
