// The grove program's flags. Parsing never exits by itself: it returns what to do, or an error
// message for a flag it does not know or a value it cannot use.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace grove {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;          // headless: frames to run; -1 runs until quit
    double delta = 1.0 / 60;  // headless frame length in seconds
    std::string scene;        // scene file under the asset root
    std::string script;       // scenario to play; "-" reads it from standard input
    std::string dataDir;      // one folder for the store, settings and logs
    std::string assets;       // asset root
    std::vector<std::pair<std::string, std::string>> settings;  // --set name=value
    std::string screenshot;   // PNG to write, then quit
    double at = 0;            // with --screenshot: seconds of game time before the picture
    int width = 540, height = 960;  // window size in screen points
    bool fullscreen = false;
    bool timings = false;     // print how long the start took, phase by phase
    std::string error;        // set when parsing failed

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace grove
