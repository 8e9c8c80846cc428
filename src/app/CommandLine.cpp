#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "automation/ScriptGrammar.h"

namespace grove {
namespace {
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string CommandLine::Usage() {
    return std::string("Usage: grove [options]\n"
           "\n"
           "Plays Grove. With no options, opens the game window.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window, sound device or renderer\n"
           "  --frames N             with --headless: stop after N frames\n"
           "  --fps N                with --headless: frames per second of game time (default 60)\n"
           "  --scene FILE           the scene to start, relative to the asset root\n"
           "                         (default: the game, scenes/main.json)\n"
           "  --data-dir DIR         keep the preference store, settings and logs under DIR\n"
           "  --assets DIR           read assets from DIR\n"
           "  --set NAME=VALUE       override a setting for this run\n"
           "  --script FILE          play the scenario in FILE (- reads standard input), then exit:\n"
           "                         0 when it ran to its end, 1 when a command or expectation\n"
           "                         failed, 2 when the script cannot be read or parsed\n"
           "\n"
           "Scenario commands, one a line (# starts a comment, \"quotes\" keep spaces;\n"
           "see docs/scripting.md):\n") +
           ScriptGrammar::Reference();
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cl;
    auto need_value = [&](int& i, const char* flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            cl.error = std::string(flag) + " needs a value (see --help)";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && cl.error.empty(); ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            if (auto v = need_value(i, "--frames")) {
                if (!ParseInt(*v, cl.frames) || cl.frames < 0) cl.error = "--frames takes a whole number of frames, not '" + *v + "'";
            }
        } else if (a == "--fps") {
            if (auto v = need_value(i, "--fps")) {
                int fps = 0;
                if (!ParseInt(*v, fps) || fps < 1 || fps > 1000) cl.error = "--fps takes a number from 1 to 1000, not '" + *v + "'";
                else cl.delta = 1.0 / fps;
            }
        } else if (a == "--scene") {
            if (auto v = need_value(i, "--scene")) cl.scene = *v;
        } else if (a == "--script") {
            if (auto v = need_value(i, "--script")) cl.script = *v;
        } else if (a == "--data-dir") {
            if (auto v = need_value(i, "--data-dir")) cl.dataDir = *v;
        } else if (a == "--assets") {
            if (auto v = need_value(i, "--assets")) cl.assets = *v;
        } else if (a == "--set") {
            if (auto v = need_value(i, "--set")) {
                auto eq = v->find('=');
                if (eq == std::string::npos || eq == 0) cl.error = "--set takes NAME=VALUE, not '" + *v + "'";
                else cl.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
            }
        } else {
            cl.error = "unknown option '" + a + "' (see --help)";
        }
    }
    if (cl.error.empty() && !cl.script.empty() && cl.frames >= 0)
        cl.error = "--frames does not go with --script: the script says how long to run (frames N, wait SECONDS)";
    return cl;
}

}  // namespace grove
