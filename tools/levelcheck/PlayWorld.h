// One level in play through the headless host, set up the way the game's play screen is: a
// perspective camera with the touch dispatcher, the game manager and the hint system with a hand
// and a wrong-tap mark, and a screen flow that records completion and restart requests. Taps go
// through the real touch input, camera picking and hint checks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "host/render/Camera.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Template.h"
#include "level/Block.h"
#include "level/Help.h"

namespace grove::levelcheck {

// Stands in for the screen flow: a seed out of bounds asks for a restart, which ends the run here.
class CheckFlow : public UIManager {
public:
    bool completed = false;
    double completedAt = 0;
    bool restartAsked = false;
    double restartAt = 0;

    // No screens to set up: the checker's play screen is the level alone.
    void OnFirstFrame() override {}
    void CompleteLevelBeforeWait() override;
    void CompleteLevelAfterWait() override {}
    void RestartGame() override;
};

// What the play screen of the game's scene sets for a level: the camera and the hand's offset.
struct PlayView {
    Vec3 cameraPosition{0, 0, -20};
    float fieldOfView = 60;
    Vec2 handOffset{0.45f, -0.55f};
};

class PlayWorld {
public:
    // `levels` are the game's level list in order; `delta` is the host's fixed frame time.
    PlayWorld(const std::vector<const Template*>& levels, float delta, const PlayView& view = {});
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    // Selects level `index` as the level menu does, with hints forced on or off, and runs until
    // its clone is in the scene and its seeds have counted themselves in. False if it never came.
    bool Open(int index, bool hints);

    HeadlessHost host;
    GameManager* gm = nullptr;
    Help* help = nullptr;
    CheckFlow* flow = nullptr;
    Camera* camera = nullptr;

    SceneObject* level() const { return gm->currentLevel.get(); }
    // Game time at which the level's clone appeared, and game seconds since.
    double OpenedAt() const { return openedAt_; }
    double Elapsed() const;
    bool Completed() const { return flow->completed; }
    bool Lost() const { return flow->restartAsked; }
    int Leaves() const { return gm->GetCollectStarOnLevel(); }
    int SeedsLeft() const { return gm->countSeedsOnLevel; }
    bool Over() const { return Completed() || Lost(); }

    // The level's removable blocks: its root's direct children with a Block, in child order.
    std::vector<Block*> Blocks() const;
    // A tap of finger 0 on a world point: down in one frame, up in the next.
    void TapAt(Vec3 world);
    // What a tap on a world point would pick: the object's path in the level, or "nothing".
    std::string PickAt(Vec3 world) const;
    // Taps the block at its current place; true when the block took the tap (it is being removed).
    bool Tap(Block& block);

    // Whether the hand is showing, and the point it shows (the hint block under its offset).
    bool HandShowing() const;
    Vec3 HandTarget() const;

    // Nothing in the level is moving or about to change by itself: bodies at rest, no block in
    // the middle of its removal, no landed seed waiting to complete.
    bool Quiet() const;
    // Runs until Over() or `seconds` pass.
    void Run(double seconds);
    // Runs until the level has been quiet for a moment, is over, or `maxSeconds` pass; returns
    // whether it came to rest.
    bool Settle(double maxSeconds);

private:
    std::vector<std::unique_ptr<Template>> owned_;
    double openedAt_ = 0;
};

}  // namespace grove::levelcheck
