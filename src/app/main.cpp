// The grove program: the desktop game, or the same game headless for tools and tests.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/ScriptDisplay.h"
#include "app/StartupTimings.h"
#include "host/data/SceneLoader.h"
#include "automation/ScriptCli.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/gui/GuiSystem.h"
#include "host/render/FontFamily.h"
#include "host/runtime/HeadlessHost.h"

namespace {
constexpr const char* kVersion = "0.1.0";

constexpr const char* kMainScene = "scenes/main.json";

// The app as a headless host: the start scene (the game's own unless --scene names another)
// placed in it, or nullptr (with the reason) when that scene does not load.
std::unique_ptr<grove::HeadlessHost> StartHeadless(const grove::CommandLine& cl, std::string& why) {
    auto host = std::make_unique<grove::HeadlessHost>(float(cl.delta));
    grove::StartupTimings::Mark("host");
    // The faces the window draws with, so that texts lay out as they would be drawn.
    if (auto fonts = grove::FontFamily::Default()) host->GetSystem<grove::GuiSystem>()->SetFontMetrics(fonts->Metrics());
    grove::StartupTimings::Mark("fonts");
    auto placed = grove::SceneLoader::LoadInto(host->scene(), cl.scene.empty() ? kMainScene : cl.scene);
    if (!placed) {
        why = "the scene does not load: " + placed.error().Message();
        return nullptr;
    }
    grove::StartupTimings::Mark("scene");
    return host;
}

int RunHeadless(const grove::CommandLine& cl) {
    std::string why;
    auto host = StartHeadless(cl, why);
    if (!host) {
        std::fprintf(stderr, "grove: %s\n", why.c_str());
        return 1;
    }
    grove::StartupTimings::Watch(*host, /*drawn=*/false);
    int frames = cl.frames < 0 ? 60 : cl.frames;
    host->Step(frames);
    std::printf("grove: ran %d frames\n", frames);
    return 0;
}
// A scenario; without --headless it also draws into a window, so that it can take screenshots.
int RunScript(const grove::CommandLine& cl) {
    std::unique_ptr<grove::ScriptDisplay> display;
    if (!cl.headless) {
        std::string why;
        display = grove::ScriptDisplay::Open(why);
        if (!display) std::fprintf(stderr, "grove: no window (%s); the scenario plays headless\n", why.c_str());
        grove::StartupTimings::Mark("window");
    }
    auto start = [&cl, &display](std::string& why) {
        auto host = StartHeadless(cl, why);
        std::string no_renderer;
        if (host && display && !display->Attach(*host, no_renderer)) {
            std::fprintf(stderr, "grove: no renderer (%s); the scenario plays headless\n", no_renderer.c_str());
            display.reset();
        }
        if (host) {
            if (display) grove::StartupTimings::Mark("renderer");
            grove::StartupTimings::Watch(*host, /*drawn=*/display != nullptr);
        }
        return host;
    };
    return grove::ScriptCli::Run(cl.script, std::cin, start, std::cout, std::cerr);
}
}  // namespace

int main(int argc, char** argv) {
    grove::StartupTimings::Begin();
    grove::CommandLine cl = grove::CommandLine::Parse(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "grove: %s\n", cl.error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(grove::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("grove %s\n", kVersion);
        return 0;
    }
    if (cl.timings) grove::StartupTimings::Print();
    if (!cl.assets.empty()) grove::Paths::SetAssetRoot(cl.assets);
    if (!cl.dataDir.empty()) grove::Paths::SetUserDir(cl.dataDir);
    grove::Settings::Load();
    for (auto& [name, value] : cl.settings) grove::Settings::Set(name, value);
    grove::StartupTimings::Mark("settings");
    if (!cl.script.empty()) return RunScript(cl);
    if (cl.headless) return RunHeadless(cl);
    return grove::DesktopGame::Run(cl);
}
