/*
 * Builds the running game for the flow tests and drives it by frames, taps and advert events.
 * SetUp puts the desktop services in place before it makes the host, and TearDown destroys the
 * host before it takes them away. Load places the main scene and swaps its levels for fixture
 * templates; Start goes on from there until the first transition is over. Advert events stay held
 * until Arrive delivers them, so a test picks the moment the game hears of them.
 */
#include "game/flow/FlowWorld.h"

#include <fstream>
#include <sstream>

#include "host/data/SceneLoader.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/render/Camera.h"
#include "host/services/RateLibrary.h"
#include "host/sound/AudioSystem.h"
#include "ui/WindowCompletePuzzle.h"
#include "ui/WindowsController.h"

namespace grove::test {
namespace {
// Loads and events have no delay of their own, so Arrive alone decides when an event lands. An
// advert runs for 2 seconds, which a test has to sit through to earn a reward.
DesktopAdSettings Quick() {
    DesktopAdSettings s;
    s.loadSeconds = 0;
    s.eventDelaySeconds = 0;
    s.advertSeconds = 2;
    return s;
}

std::unique_ptr<Template> FixtureLevel(const std::string& name) {
    const std::string file = std::string(GROVE_TEST_DIR) + "/fixtures/flow/" + name + ".json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto loaded = SceneLoader::LoadText(text.str(), "fixtures/flow/" + name + ".json");
    if (!loaded) {
        // A fixture that fails to load marks the test as failed without stopping it, and the null
        // returned here becomes an empty slot in the level list.
        ADD_FAILURE() << file << ": " << loaded.error().Message();
        return nullptr;
    }
    return std::make_unique<Template>("fixtures/flow/" + name + ".json", loaded.Take());
}
}  // namespace

void FlowWorld::SetUp() {
    PrefsFixture::SetUp();
    first = static_cast<DesktopAdNetwork*>(AdNetwork::SetActive(std::make_unique<DesktopAdNetwork>(Quick())));
    second = static_cast<DesktopVideoAdNetwork*>(VideoAdNetwork::SetActive(std::make_unique<DesktopVideoAdNetwork>(Quick())));
    first->events().Hold(true);
    second->events().Hold(true);
    dialog = static_cast<DesktopMessageDialog*>(MessageDialog::SetActive(std::make_unique<DesktopMessageDialog>()));
    host = std::make_unique<HeadlessHost>();
}

void FlowWorld::TearDown() {
    host.reset();
    MessageDialog::SetActive(nullptr);
    AdNetwork::SetActive(nullptr);
    VideoAdNetwork::SetActive(nullptr);
    PrefsFixture::TearDown();
}

void FlowWorld::Load(std::vector<std::string> levels) {
    level_names_ = levels;
    levels_.clear();
    auto placed = SceneLoader::LoadInto(host->scene(), "scenes/main.json");
    ASSERT_TRUE(placed.ok()) << placed.error().Message();
    root = placed.value();
    gm().Levels.clear();
    for (const auto& name : levels) {
        levels_.push_back(FixtureLevel(name));
        // The game manager gets bare pointers, so levels_ has to keep the templates alive for as
        // long as the host may clone from them.
        gm().Levels.push_back(levels_.back().get());
    }
}

void FlowWorld::Start(std::vector<std::string> levels) {
    Load(std::move(levels));
    host->Step();
    Arrive();
    // Checked first because RunUntilIdle would return true at once if no transition had begun.
    ASSERT_TRUE(transition().IsTransition()) << "the app starts behind its transition";
    ASSERT_TRUE(RunUntilIdle());
}

void FlowWorld::Restart() {
    // Assignment alone would build the new host while the old one still lived, so the old one goes
    // first. The preference store is left as it is, and saved progress carries over.
    host.reset();
    host = std::make_unique<HeadlessHost>();
    Start(level_names_);
}

bool FlowWorld::RunUntilIdle(double seconds) {
    return host->RunUntil([this] { return !transition().IsTransition(); }, seconds);
}

void FlowWorld::Tap(const Button& button) {
    const Vec2 at = button.GetComponent<RectTransform>()->screenRect().center();
    auto* input = host->GetSystem<InputSystem>();
    input->TouchDown(at.x, at.y);
    // Press and release get a frame each, so that the game sees the pointer down before it goes
    // up.
    host->Step();
    input->TouchUp(at.x, at.y);
    host->Step();
}

void FlowWorld::TapWorld(Vec3 world) {
    const Vec3 at = Camera::main()->WorldToScreenPoint(world);
    auto* input = host->GetSystem<InputSystem>();
    input->TouchDown(at.x, at.y);
    host->Step();
    input->TouchUp(at.x, at.y);
    host->Step();
}

void FlowWorld::TapBlock(const std::string& name) {
    SceneObject* block = level() ? level()->Find(name) : nullptr;
    ASSERT_NE(block, nullptr) << "no block " << name << " in the level";
    TapWorld(block->transform().position());
}

Transition& FlowWorld::transition() const { return *root->Find("TransitionCanvas")->GetComponent<Transition>(); }

MainScrollView& FlowWorld::grid() const { return *root->Find("Interface/ScrollView")->GetComponent<MainScrollView>(); }

std::string FlowWorld::LevelName() const { return level() ? level()->name : ""; }

bool FlowWorld::GridShown() const { return grid().gameObject().activeSelf(); }

Button& FlowWorld::PlayButton(const std::string& name) const {
    return *root->Find("Interface/" + name)->GetComponent<Button>();
}

bool FlowWorld::Shown(const std::string& path) const { return root->Find(path)->activeSelf(); }

WindowCompletePuzzle* FlowWorld::Window() const {
    SceneObject* layer = root->Find("WindowsCanvas/Windows");
    // A destroyed window can still be listed among the children, so it is passed over and counts
    // as closed.
    for (auto& child : layer->children())
        if (!child->IsDestroyed())
            if (auto* w = child->GetComponent<WindowCompletePuzzle>()) return w;
    return nullptr;
}

std::vector<NullAudioDevice::PlayRecord> FlowWorld::Plays(const std::string& clip) const {
    return host->GetSystem<AudioSystem>()->nullDevice()->PlaysOf(clip);
}

void FlowWorld::Arrive() {
    first->events().DeliverAll();
    second->events().DeliverAll();
}

}  // namespace grove::test
