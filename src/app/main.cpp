// The grove program: the desktop game, or the same game headless for tools and tests.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/StartScene.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/gui/GuiSystem.h"
#include "host/render/FontFamily.h"
#include "host/runtime/HeadlessHost.h"

namespace {
constexpr const char* kVersion = "0.1.0";

int RunHeadless(const grove::CommandLine& cl) {
    grove::HeadlessHost host(float(cl.delta));
    // The faces the window draws with, so that texts lay out as they would be drawn.
    if (auto fonts = grove::FontFamily::Default()) host.GetSystem<grove::GuiSystem>()->SetFontMetrics(fonts->Metrics());
    std::string why;
    if (!grove::StartScene::Load(host, cl.scene, why)) {
        std::fprintf(stderr, "grove: the scene does not load: %s\n", why.c_str());
        return 1;
    }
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
    if (cl.headless) return RunHeadless(cl);
    return grove::DesktopGame::Run(cl);
}
