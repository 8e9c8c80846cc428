/*
 * Keeps one replaceable factory for the whole program; while it is empty, Create makes the desktop
 * library instead.
 */
#include "host/services/RateLibrary.h"

#include "host/services/DesktopRateLibrary.h"

namespace grove {
namespace {
RateLibrary::Factory factory;
}

std::unique_ptr<RateLibrary> RateLibrary::Create() {
    return factory ? factory() : std::make_unique<DesktopRateLibrary>();
}

void RateLibrary::SetFactory(Factory f) { factory = std::move(f); }

}  // namespace grove
