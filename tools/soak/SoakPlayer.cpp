/*
 * Loads the scene, optionally swaps in levels read from disk, and drives each level to completion
 * with simulated touches, stepping the host until a condition holds or a time limit passes.
 * PlayRound runs PlayLevel for each index; PlayLevel opens the level, has Solve tap its blocks,
 * then leaves through the completion window so that the next level starts from a settled scene.
 * Failures travel as strings, empty meaning success, from Solve through PlayLevel into the round's
 * errors. The game's state is reached through shared singletons, so ok() must hold before a round
 * is played.
 */
#include "SoakPlayer.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

#include "flow/GameManager.h"
#include "flow/Transition.h"
#include "flow/UIManager.h"
#include "host/data/SceneLoader.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/render/Camera.h"
#include "host/runtime/Log.h"
#include "host/scene/Scene.h"
#include "host/runtime/Time.h"
#include "level/Block.h"
#include "level/Help.h"
#include "persistence/SavedGame.h"
#include "ui/WindowCompletePuzzle.h"

namespace grove::soak {
namespace fs = std::filesystem;
namespace {
// Generous bounds in game seconds: a level's solution waits on hints and falls; the completion
// window waits TimeEndLevel.
constexpr double kOpenSeconds = 10;
constexpr double kHintSeconds = 30;
constexpr double kCompleteSeconds = 60;

std::string Name(const SceneObject& o) { return o.name; }

// Depth-first search below `root`, whose own components are not tested. A destroyed child is
// skipped with its whole subtree, so a closed window that is still listed does not count as open.
WindowCompletePuzzle* FindWindow(SceneObject& root) {
    for (auto& child : root.children()) {
        if (child->IsDestroyed()) continue;
        if (auto* w = child->GetComponent<WindowCompletePuzzle>()) return w;
        if (auto* w = FindWindow(*child)) return w;
    }
    return nullptr;
}

WindowCompletePuzzle* FindWindow(Scene& scene) {
    for (auto& root : scene.roots())
        if (!root->IsDestroyed())
            if (auto* w = FindWindow(*root)) return w;
    return nullptr;
}

// Counts the object itself plus all its descendants: an object with two leaf children gives 3.
// Unlike FindWindow it does not skip destroyed objects that are still attached.
std::size_t CountObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (auto& child : o.children()) n += CountObjects(*child);
    return n;
}
}  // namespace

SoakPlayer::SoakPlayer(const std::string& scene, const std::vector<fs::path>& levels) {
    host_ = std::make_unique<HeadlessHost>();
    auto placed = SceneLoader::LoadInto(host_->scene(), scene);
    if (!placed) {
        error_ = "the scene does not load: " + placed.error().Message();
        return;
    }
    // The singletons are looked up only after the scene has loaded, because the scene is what
    // brings them in.
    GameManager* gm = GameManager::Shared();
    UIManager* ui = UIManager::Shared();
    if (!gm || !ui || !Help::Shared()) {
        error_ = scene + ": no GameManager, UIManager or Help in the scene";
        return;
    }
    if (!levels.empty()) {
        gm->Levels.clear();
        for (const auto& file : levels) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            auto loaded = SceneLoader::LoadText(text.str(), file.string());
            // The stream is tested after the read, so a file that could not be opened is caught
            // here too. If the loader also failed, its message is the one reported.
            if (!in || !loaded) {
                error_ = file.string() + ": " + (loaded ? std::string("cannot be read") : loaded.error().Message());
                return;
            }
            // ownLevels_ owns the templates and the GameManager's list gets plain pointers to
            // them. Holding each through unique_ptr keeps its address fixed while the vector
            // grows.
            ownLevels_.push_back(std::make_unique<Template>(file.string(), loaded.Take()));
            gm->Levels.push_back(ownLevels_.back().get());
        }
    }
    if (gm->Levels.empty()) {
        error_ = scene + ": the GameManager has no levels";
        return;
    }
    // The soak plays levels, not adverts or the rate prompt: neither is ever due.
    ui->RateComplete_1_ANDROID = ui->RateComplete_2_ANDROID = ui->RateComplete_3_ANDROID = INT_MAX;
    ui->AdsInterComplete_ANDROID = INT_MAX;
    // The start: its transition, into the stored (first) level.
    host_->Step();
    host_->RunUntil([] { return !UIManager::Shared()->_Transition->IsTransition(); }, kOpenSeconds);
}

SoakPlayer::~SoakPlayer() = default;

int SoakPlayer::levelCount() const { return int(GameManager::Shared()->Levels.size()); }

// A failed level does not end the round, and each level adds either one to `completed` or one
// entry to `errors`, so the two together equal levelCount().
RoundResult SoakPlayer::PlayRound() {
    RoundResult result;
    const double start = Time::time();
    for (int i = 0; i < levelCount(); ++i) {
        Log::StartCapture();
        std::string why = PlayLevel(i);
        // The log is captured per level so that an error can be blamed on the level that was
        // running. An error line fails even a level that was completed, but only the first is
        // kept, and a reason given by PlayLevel takes precedence.
        for (const auto& line : Log::StopCapture())
            if (line.level == Log::Level::Error && why.empty()) why = line.subsystem + ": " + line.text;
        if (why.empty()) ++result.completed;
        else result.errors.push_back("level " + std::to_string(i) + ": " + why);
    }
    result.gameSeconds = Time::time() - start;
    for (auto& root : host_->scene().roots()) result.objects += CountObjects(*root);
    return result;
}

std::string SoakPlayer::PlayLevel(int index) {
    GameManager& gm = *GameManager::Shared();
    UIManager& ui = *UIManager::Shared();
    // The previous level's Next may have opened this one already; else it is chosen as from the
    // grid, through the transition, which builds the clone at its centre.
    if (gm.SelectLevel != index || !gm.currentLevel) ui.PressItemScrollView(index);
    // The wait needs all three conditions: with the transition alone, a previous level still in
    // place would pass for the requested one.
    const bool opened = host_->RunUntil(
        [&] { return !ui._Transition->IsTransition() && gm.currentLevel && gm.SelectLevel == index; }, kOpenSeconds);
    if (!opened) return "the level did not open";
    // Read before solving, because the completion may be counted while the last tap is still being
    // stepped. With 5 stored here, the wait below ends when the counter reads 6.
    const int counter = SavedGame::Shared().GetCompleteCounter();
    if (std::string why = Solve(*gm.currentLevel); !why.empty()) return why;
    if (!host_->RunUntil([&] { return SavedGame::Shared().GetCompleteCounter() == counter + 1; }, kCompleteSeconds))
        return "not completed " + std::to_string(kCompleteSeconds) + " s after its last block";
    if (!SavedGame::Shared().GetCompletePuzzle(index)) return "completed but not saved as complete";
    // The completion window comes TimeEndLevel later; Next leaves it, or Home after the last level.
    WindowCompletePuzzle* window = nullptr;
    // The predicate stores the window it finds, so after success the pointer comes from the last
    // check. Waiting for animCreate to clear keeps the tap from landing while the window is still
    // being set up.
    if (!host_->RunUntil([&] { return (window = FindWindow(*gm.scene())) && !window->animCreate; },
                         gm.TimeEndLevel + kOpenSeconds))
        return "no completion window " + std::to_string(gm.TimeEndLevel) + " s after completing";
    // A missing or inactive Next falls back to Home, which may itself be null, hence the check
    // that follows.
    Button* leave = window->ButtonNext && window->ButtonNext->gameObject().activeSelf() ? window->ButtonNext.get()
                                                                                       : window->ButtonHome.get();
    if (!leave) return "the completion window has neither Next nor Home";
    const Vec2 at = leave->GetComponent<RectTransform>()->screenRect().center();
    TapAt(at.x, at.y);
    // Both conditions matter to the next PlayLevel call: it must not start in mid-transition or
    // find this level's window in place of its own.
    if (!host_->RunUntil([&] { return !ui._Transition->IsTransition() && !FindWindow(*gm.scene()); }, kOpenSeconds))
        return "the completion window did not close";
    return "";
}

// Taps the needed blocks in step order and returns at the first disagreement. Only direct children
// of the level are considered; a level with no needed block returns success at once, and
// PlayLevel's wait for the counter then decides.
std::string SoakPlayer::Solve(SceneObject& level) {
    std::vector<Block*> order;
    for (auto& child : level.children())
        if (Block* b = child->GetComponent<Block>(); b && b->NeedToCompleteLevel) order.push_back(b);
    // The sort is stable, so blocks sharing a step keep their order among the level's children:
    // steps 2, 1, 1 become the two 1s as listed, then the 2.
    std::stable_sort(order.begin(), order.end(),
                     [](Block* a, Block* b) { return a->StepCompleteLevel < b->StepCompleteLevel; });
    // With the hints on, a tap out of their order is refused, so the hint and the order must agree.
    Help& help = *Help::Shared();
    help.EnableHelp(true);
    help.CreateLevel(&level);
    for (Block* block : order) {
        Ref<SceneObject> target = &block->gameObject();
        if (!host_->RunUntil([&] { return help.currentHelpBlock && help.timerDelayShowHand <= 0; }, kHintSeconds))
            return "no hint for step " + std::to_string(block->StepCompleteLevel) + " (" + Name(*target) + ")";
        if (help.currentHelpBlock.get() != target.get())
            return "the hint points at " + Name(*help.currentHelpBlock) + ", the solution's step " +
                   std::to_string(block->StepCompleteLevel) + " is " + Name(*target);
        // The screen position is worked out after the wait, not when the order was built, since
        // blocks can move while the host runs.
        const Vec3 at = Camera::main()->WorldToScreenPoint(target->transform().position());
        TapAt(at.x, at.y);
        // A block that has taken its tap no longer has onTouchEnable set, so a flag still set
        // after both steps of TapAt means the touch missed or was refused.
        if (block->onTouchEnable) return "the tap on " + Name(*target) + " was not taken";
    }
    return "";
}

// Press and release each get a step of their own, so the game sees them in separate frames. One
// tap therefore advances the game by two steps.
void SoakPlayer::TapAt(float x, float y) {
    auto* input = host_->GetSystem<InputSystem>();
    input->TouchDown(x, y);
    host_->Step();
    input->TouchUp(x, y);
    host_->Step();
}

}  // namespace grove::soak
