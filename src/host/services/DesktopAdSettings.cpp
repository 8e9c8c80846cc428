/*
 * Builds one network's settings by starting from the struct's own defaults and overwriting them
 * with what the settings store holds under that network's prefix. Each field's current value is
 * passed in as its fallback, so the defaults live in the struct alone. A bad load word, negative
 * time or malformed list is logged and leaves its default standing, and reading goes on with the
 * next setting.
 */
#include "host/services/DesktopAdSettings.h"

#include "host/data/Settings.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {
// Zero is accepted and means no wait, so -1 for loadSeconds is logged and becomes 1, while 0 stays
// 0.
double Seconds(const std::string& name, double fallback) {
    const double s = Settings::GetNumber(name, fallback);
    if (s >= 0) return s;
    Log::Error("ADS", "setting " + name + " = " + std::to_string(s) + " is negative; using " + std::to_string(fallback));
    return fallback;
}
}  // namespace

DesktopAdSettings DesktopAdSettings::FromSettings(std::string_view network) {
    DesktopAdSettings s;
    const std::string at = "ads.desktop." + std::string(network) + ".";

    const std::string load = Settings::GetString(at + "load", "succeed");
    if (load == "fail")
        s.loadSucceeds = false;
    else if (load != "succeed")
        Log::Error("ADS", "setting " + at + "load = '" + load + "' is neither 'succeed' nor 'fail'; loads succeed");
    s.loadSeconds = Seconds(at + "loadSeconds", s.loadSeconds);
    s.advertSeconds = Seconds(at + "advertSeconds", s.advertSeconds);
    s.eventDelaySeconds = Seconds(at + "eventDelaySeconds", s.eventDelaySeconds);
    s.lateReward = Settings::GetBool(at + "lateReward", s.lateReward);
    s.showFails = Settings::GetBool(at + "showFails", s.showFails);

    // The list is taken whole or not at all: names collects on the side, and one item that is not
    // a string rejects the rest too. An empty array passes and leaves no placements.
    if (auto list = Settings::Find(at + "placements")) {
        std::vector<std::string> names;
        bool ok = list->is_array();
        if (ok)
            for (const auto& item : *list) {
                if (!item.is_string()) {
                    ok = false;
                    break;
                }
                names.push_back(item.get<std::string>());
            }
        if (ok)
            s.placements = std::move(names);
        else
            Log::Error("ADS", "setting " + at + "placements = " + list->dump() + " is not a list of names; using the defaults");
    }
    return s;
}

}  // namespace grove
