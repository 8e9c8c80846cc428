// The game as it starts on a phone, for tests of the screen flow: the real main scene over an
// in-memory preference store, with small fixture levels (tests/fixtures/flow) in place of the
// game's levels, desktop advert networks whose events the test lets through, and the desktop
// message dialog and rate library. Taps go through the pointer, as a player's would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/Transition.h"
#include "flow/UIManager.h"
#include "game/persistence/PrefsFixture.h"
#include "host/gui/Button.h"
#include "host/runtime/HeadlessHost.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/DesktopMessageDialog.h"
#include "host/services/DesktopVideoAdNetwork.h"
#include "host/sound/NullAudioDevice.h"
#include "level/Help.h"
#include "ui/MainScrollView.h"
#include "ui/WindowCompletePuzzle.h"

namespace grove::test {

class FlowWorld : public PrefsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the main scene with these fixture levels (file names without ".json"), in level order.
    // Nothing has run yet but the creation hooks.
    void Load(std::vector<std::string> levels);
    // Loads and runs until the start-of-app transition has opened again.
    void Start(std::vector<std::string> levels);
    // Quits the app and starts it again with the same levels over the same store.
    void Restart();
    // Frames until no transition runs (at most `seconds`); false if one still runs.
    bool RunUntilIdle(double seconds = 5);

    // A tap on an interface button, at the centre of its rectangle; runs the frames of the tap.
    void Tap(const Button& button);
    // A tap on the level at a world point (a block's centre), through the camera.
    void TapWorld(Vec3 world);
    void TapBlock(const std::string& name);

    UIManager& flow() const { return *UIManager::Shared(); }
    GameManager& gm() const { return *GameManager::Shared(); }
    Help& help() const { return *Help::Shared(); }
    Transition& transition() const;
    MainScrollView& grid() const;
    SceneObject* level() const { return gm().currentLevel.get(); }
    // The level clone's root name ("" without a clone).
    std::string LevelName() const;
    bool GridShown() const;
    // A play button of the interface layer by its object's name ("ButtonRestart", ...).
    Button& PlayButton(const std::string& name) const;
    bool Shown(const std::string& path) const;
    // The completion window on the screen, or nullptr.
    WindowCompletePuzzle* Window() const;

    std::vector<NullAudioDevice::PlayRecord> Plays(const std::string& clip) const;
    std::size_t Clicks() const { return Plays("sounds/click.wav").size(); }
    // Every advert network event raised so far reaches its handlers.
    void Arrive();

    std::unique_ptr<HeadlessHost> host;
    SceneObject* root = nullptr;
    DesktopAdNetwork* first = nullptr;
    DesktopVideoAdNetwork* second = nullptr;
    DesktopMessageDialog* dialog = nullptr;

private:
    std::vector<std::string> level_names_;
    std::vector<std::unique_ptr<Template>> levels_;
};

}  // namespace grove::test
