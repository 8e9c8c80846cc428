// The device identifier: derived (never the raw machine id), stable, and replaced by its setting.
#include <gtest/gtest.h>

#include <fstream>

#include "host/data/Settings.h"
#include "host/store/DeviceId.h"

namespace grove {
namespace {

// Both tests go through the process-wide Settings: the first clears them so that no override hides
// the derived identifier, the second so that its own value does not outlast it.
TEST(DeviceId, DerivedIsStableHexAndHidesTheMachineId) {
    Settings::Clear();
    const std::string id = DeviceId::Get();
    EXPECT_EQ(id, DeviceId::Derived());
    EXPECT_EQ(id, DeviceId::Get());
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    std::string machine;
    std::getline(std::ifstream("/etc/machine-id"), machine);
    // Where the file is missing or empty there is nothing to compare.
    if (!machine.empty()) {
        EXPECT_NE(id, machine);
    }
}

TEST(DeviceId, SettingReplacesTheDerivedOne) {
    // The setting is returned as it stands, with no hexadecimal form required.
    Settings::Set("store.deviceId", "phone-42");
    EXPECT_EQ(DeviceId::Get(), "phone-42");
    Settings::Set("store.deviceId", "");
    EXPECT_EQ(DeviceId::Get(), DeviceId::Derived()) << "an empty setting means: derive it";
    Settings::Clear();
}

}  // namespace
}  // namespace grove
