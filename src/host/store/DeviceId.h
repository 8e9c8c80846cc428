// This device's identifier for the preference store: stable for this machine, this user and this
// game, and derived, so that the raw machine id never reaches a store or a log. The setting
// "store.deviceId", when not empty, replaces it (tests; moving a profile between machines).
#pragma once

#include <string>

namespace grove {

class DeviceId {
public:
    static std::string Get();
    // The derived identifier, whatever the setting says.
    static const std::string& Derived();
};

}  // namespace grove
