/*
 * Keeps a registry of named section callbacks and builds a dump by calling them in turn. Add fills
 * the registry, mostly from static initialisers, and Take reads it.
 */
#include "automation/StateDump.h"

#include <charconv>
#include <cstdlib>

namespace grove {
namespace {
struct Entry {
    std::string name;
    StateDump::Needs needs;
    StateDump::Section section;
};

// Filled by static initialisers of other files: made on first use, whatever their order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

// A repeated name replaces the entry in place, so names stay unique and the section keeps its
// position.
bool StateDump::Add(std::string name, Needs needs, Section section) {
    for (Entry& e : Entries())
        if (e.name == name) {
            e = Entry{std::move(name), needs, std::move(section)};
            return true;
        }
    Entries().push_back({std::move(name), needs, std::move(section)});
    return true;
}

std::vector<std::string> StateDump::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

Json StateDump::Take(const Context& context) {
    Json out = Json::object();
    for (const Entry& e : Entries()) {
        // A skipped section is absent from the dump, not null; sections that need the app may
        // therefore dereference the host.
        if (e.needs == Needs::RunningApp && !context.host) continue;
        out[e.name] = e.section(context);
    }
    return out;
}

// Widening 0.7f directly would give about 0.699999988; going through its shortest text gives the
// double 0.7. One byte of the buffer is held back for the terminator strtod needs.
double StateDump::Number(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json StateDump::Numbers(Vec3 v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

}  // namespace grove
