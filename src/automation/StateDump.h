// The state of a running game as one JSON document, made of named sections. Each subsystem adds
// its own section where it is defined, so the dump grows with the game:
//
//     GROVE_DUMP_SECTION(saved, StateDump::Needs::Nothing, [](const StateDump::Context&) {
//         return Json{{"openPuzzle", SavedGame::Shared().GetSaveOpenPuzzle()}};
//     })
//
// A section reads the game and changes nothing the game decides on, so that a scenario plays the
// same with or without dumps. (The interface sections bring the layout up to date first, which
// the next frame's input step would do anyway.)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/data/JsonText.h"
#include "host/runtime/Math.h"

namespace grove {

class Host;

class StateDump {
public:
    // What a section needs to say anything: sections that need a running app are left out of a
    // dump taken while it is closed (between `quit` and the next start).
    enum class Needs { Nothing, RunningApp };
    struct Context {
        Host* host = nullptr;  // the running app, or nullptr
    };
    using Section = std::function<Json(const Context&)>;

    // Adds (or replaces) the section `name`; returns true so that it can initialise a static.
    static bool Add(std::string name, Needs needs, Section section);
    static std::vector<std::string> Names();
    // {"<name>": section, ...} for every section that can speak now.
    static Json Take(const Context& context);

    // A float as the shortest decimal that reads back as it (0.1f is 0.1, not 0.100000001).
    static double Number(float value);
    static Json Numbers(Vec3 v);
};

}  // namespace grove

#define GROVE_DUMP_SECTION_CAT2(a, b) a##b
#define GROVE_DUMP_SECTION_CAT(a, b) GROVE_DUMP_SECTION_CAT2(a, b)
#define GROVE_DUMP_SECTION(name, needs, ...)                                                               \
    namespace {                                                                                            \
    [[maybe_unused]] const bool GROVE_DUMP_SECTION_CAT(grove_dump_section_, __LINE__) =                    \
        ::grove::StateDump::Add(#name, needs, __VA_ARGS__);                                                \
    }
