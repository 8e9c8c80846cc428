/*
 * Turns the argument list into a CommandLine value in one pass from left to right, and holds the
 * help text. The error field steers the parse: the first message ends the loop, and the checks of
 * options against each other run only while it is empty, so the caller sees one problem at a time.
 * An option given twice keeps its last value, except --set, whose pairs add up in order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "automation/ScriptGrammar.h"

namespace grove {
namespace {
// Succeeds only when the whole string is one decimal integer: "60" passes, while "60fps", " 60",
// "+60" and an empty string fail. A number too large for an int fails and leaves out alone, but
// with trailing text out has already been written, so callers must go by the result.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// The same whole-string rule for a decimal number, with a range on top. from_chars also reads
// "nan" and "inf"; NaN fails each comparison and infinity is above 3600, so both are refused.
bool ParseSeconds(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out <= 3600;
}
}  // namespace

// The scenario commands are appended from ScriptGrammar; the option list is written by hand and
// has to be kept in step with Parse.
std::string CommandLine::Usage() {
    return std::string("Usage: grove [options]\n"
           "\n"
           "Plays Grove. With no options, opens the game window.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window, sound device or renderer\n"
           "  --frames N             stop after N frames\n"
           "  --fps N                with --headless or --screenshot: frames per second of game time\n"
           "                         (default 60)\n"
           "  --scene FILE           the scene to start, relative to the asset root\n"
           "                         (default: the game, scenes/main.json)\n"
           "  --data-dir DIR         keep the preference store, settings and logs under DIR\n"
           "  --assets DIR           read assets from DIR\n"
           "  --set NAME=VALUE       override a setting for this run\n"
           "  --size WxH             window size in screen points (default 540x960)\n"
           "  --fullscreen           start full screen (F11 switches)\n"
           "  --screenshot FILE      draw without a display (SDL's offscreen driver), write the\n"
           "                         frame at --at seconds of game time to FILE as PNG, and quit\n"
           "  --at SECONDS           with --screenshot: when to take it (default 0: the first frame)\n"
           "  --timings              print on standard error how long the start took, phase by\n"
           "                         phase from main's entry, up to the first drawn frame and the\n"
           "                         first frame that takes input, with the peak memory so far\n"
           "  --script FILE          play the scenario in FILE (- reads standard input), then exit:\n"
           "                         0 when it ran to its end, 1 when a command or expectation\n"
           "                         failed, 2 when the script cannot be read or parsed\n"
           "\n"
           "Keys: Esc presses Home (or closes a dialog), R presses Restart, F11 full screen.\n"
           "With no display, run headless (grove --headless) or on a virtual display\n"
           "(xvfb-run grove).\n"
           "\n"
           "Scenario commands, one a line (# starts a comment, \"quotes\" keep spaces;\n"
           "see docs/scripting.md):\n") +
           ScriptGrammar::Reference();
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cl;
    // Moves i on to the value, so that the loop does not read it as an option of its own. The
    // value is taken whatever it looks like, which is how "-" reaches --script.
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
                // The option is a rate but the field holds a frame's length: 50 becomes 0.02
                // seconds. The lower bound of 1 also rules out a division by zero.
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
                // The split is at the first equals sign, so a value may contain more of them:
                // "a=b=c" gives "a" and "b=c". The value may be empty, the name may not.
                if (eq == std::string::npos || eq == 0) cl.error = "--set takes NAME=VALUE, not '" + *v + "'";
                else cl.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
            }
        } else if (a == "--screenshot") {
            if (auto v = need_value(i, "--screenshot")) cl.screenshot = *v;
        } else if (a == "--at") {
            if (auto v = need_value(i, "--at")) {
                if (!ParseSeconds(*v, cl.at)) cl.error = "--at takes seconds from 0 to 3600, not '" + *v + "'";
            }
        } else if (a == "--size") {
            if (auto v = need_value(i, "--size")) {
                auto x = v->find('x');
                // The test for a missing x must come first, since the substr calls rely on its
                // position. A second x stays in the height part and makes ParseInt fail.
                if (x == std::string::npos || !ParseInt(v->substr(0, x), cl.width) || !ParseInt(v->substr(x + 1), cl.height) ||
                    cl.width < 64 || cl.height < 64 || cl.width > 16384 || cl.height > 16384)
                    cl.error = "--size takes WIDTHxHEIGHT from 64x64 to 16384x16384, not '" + *v + "'";
            }
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--timings") {
            cl.timings = true;
        } else {
            cl.error = "unknown option '" + a + "' (see --help)";
        }
    }
    // The checks of options against each other wait until the loop is done, because the options
    // may come in any order.
    if (cl.error.empty() && !cl.screenshot.empty() && cl.headless) cl.error = "--screenshot draws, so it cannot be --headless";
    // A time of 0 equals the default, so "--at 0" passes without --screenshot.
    if (cl.error.empty() && cl.at > 0 && cl.screenshot.empty()) cl.error = "--at goes with --screenshot";
    if (cl.error.empty() && !cl.screenshot.empty() && !cl.script.empty())
        cl.error = "--screenshot does not go with --script: a script takes its own screenshots";
    // The field starts at -1, so 0 or more shows that --frames was given.
    if (cl.error.empty() && !cl.script.empty() && cl.frames >= 0)
        cl.error = "--frames does not go with --script: the script says how long to run (frames N, wait SECONDS)";
    return cl;
}

}  // namespace grove
