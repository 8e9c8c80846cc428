/*
 * Builds an identifier by hashing the machine id, the user name and a fixed suffix with MD5. Get
 * reads the setting on every call and falls back to Derived, which computes its hash once per
 * process and keeps it. Both inputs have fallbacks of their own, so there is always some text to
 * hash.
 */
#include "host/store/DeviceId.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "host/data/Settings.h"
#include "host/runtime/Log.h"
#include "host/store/Md5.h"

namespace grove {
namespace {
std::string FirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

std::string MachineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = FirstLine(file); !id.empty()) return id;
    // Containers may have no machine id; the host name is the next most stable thing.
    char host[256] = {};
    // The last byte is kept out of the length and stays zero, so a truncated name is still
    // terminated.
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        Log::Info("STORE", "no machine id; the device identifier is derived from the host name");
        return host;
    }
    Log::Error("STORE", "no machine id and no host name; the device identifier is not unique to this machine");
    return "unknown-machine";
}

std::string UserName() {
    const uid_t uid = getuid();
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with a null `found`, hence both checks; uid 1000 then
    // becomes "uid1000".
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return "uid" + std::to_string(uid);
}
}  // namespace

const std::string& DeviceId::Derived() {
    // Separators keep ("ab", "c") and ("a", "bc") apart.
    static const std::string derived = Md5::Hex(MachineId() + "\n" + UserName() + "\ngrove");
    return derived;
}

std::string DeviceId::Get() {
    std::string configured = Settings::GetString("store.deviceId", "");
    return configured.empty() ? Derived() : configured;
}

}  // namespace grove
