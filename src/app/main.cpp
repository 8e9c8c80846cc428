// The grove program: the desktop game, or the same game headless for tools and tests.
#include <cstdio>

#include "app/CommandLine.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/runtime/HeadlessHost.h"

namespace {
constexpr const char* kVersion = "0.1.0";

int RunHeadless(const grove::CommandLine& cl) {
    grove::HeadlessHost host(float(cl.delta));
    std::printf("grove: headless, empty scene (the game's scene is not built yet)\n");
    int frames = cl.frames < 0 ? 60 : cl.frames;
    host.Step(frames);
    std::printf("grove: ran %d frames\n", frames);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    grove::CommandLine cl = grove::CommandLine::Parse(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "grove: %s\n", cl.error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(grove::CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("grove %s\n", kVersion);
        return 0;
    }
    if (!cl.assets.empty()) grove::Paths::SetAssetRoot(cl.assets);
    if (!cl.dataDir.empty()) grove::Paths::SetUserDir(cl.dataDir);
    grove::Settings::Load();
    for (auto& [name, value] : cl.settings) grove::Settings::Set(name, value);
    // The window comes with the renderer; until then every run is headless.
    return RunHeadless(cl);
}
