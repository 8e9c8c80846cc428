// What the program shows first: the scene named on the command line, else the game's main scene
// (scenes/main.json), else a small stand-in scene built here, so that the window has something to
// show on a tree without the game's data.
#pragma once

#include <string>

namespace grove {

class Host;

class StartScene {
public:
    static constexpr const char* kMainScene = "scenes/main.json";

    // False, with the loader's message in `why`, when a named scene (or the main scene that
    // exists) does not load.
    static bool Load(Host& host, const std::string& named, std::string& why);
    // The stand-in: a camera over a few blocks on a ground, and a title.
    static void BuildStandIn(Host& host);
};

}  // namespace grove
