// Touch phases frame by frame as events are fed, the mouse as finger 0, and what the frame
// hooks of the same frame see.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/input/Input.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/scene/Component.h"

namespace grove {
namespace {

// Finger 0's phase as one letter: Began, Moved, Stationary, Ended, Canceled, or '-' for none.
char PhaseOf(const InputSystem& in, int finger = 0) {
    const Touch* t = in.FindTouch(finger);
    if (!t) return '-';
    // The letters are picked by the numeric value of the phase, so their order must match that of
    // TouchPhase. TouchWatcher below relies on the same order.
    return "BMSEC"[static_cast<int>(t->phase)];
}

// One case of the phase table. Each feed is followed by one frame and one letter, so the string
// has to be as long as the list of feeds.
struct PhaseCase {
    const char* name;
    // What is fed before each frame; the string holds finger 0's phase in each frame.
    std::vector<std::function<void(InputSystem&)>> feeds;
    std::string phases;
};

// A touch shows one phase a frame. Events that cannot share a frame wait for the next: two whole
// taps fed at once play out as B, E, B, E over four frames, and a press with a move shows B and
// then M.
TEST(InputSystem, PhasesHoldOneFrameEach) {
    auto down = [](InputSystem& in) { in.TouchDown(10, 20); };
    auto move = [](InputSystem& in) { in.TouchMove(15, 25); };
    auto up = [](InputSystem& in) { in.TouchUp(15, 25); };
    auto none = [](InputSystem&) {};
    const std::vector<PhaseCase> cases = {
        {"press, hold, move, lift", {down, none, move, none, up, none}, "BSMSE-"},
        {"quick tap in one frame", {[](InputSystem& in) { in.TouchDown(1, 1); in.TouchUp(1, 1); }, none, none}, "BE-"},
        {"press and move in one frame", {[](InputSystem& in) { in.TouchDown(1, 1); in.TouchMove(5, 5); }, none}, "BM"},
        {"two taps before one frame",
         {[](InputSystem& in) { in.TouchDown(1, 1); in.TouchUp(1, 1); in.TouchDown(2, 2); in.TouchUp(2, 2); }, none, none,
          none, none},
         "BEBE-"},
        {"cancel", {down, [](InputSystem& in) { in.TouchCancel(); }, none}, "BC-"},
        {"lift of a finger that is not down", {up, none}, "--"},
    };
    for (const auto& c : cases) {
        // A new host for each case keeps touches and waiting events from one case out of the next.
        HeadlessHost host;
        InputSystem& in = *host.GetSystem<InputSystem>();
        std::string seen;
        for (const auto& feed : c.feeds) {
            // The feed comes first because the step turns what was fed into the phase that is read
            // after it.
            feed(in);
            host.Step();
            seen += PhaseOf(in);
        }
        EXPECT_EQ(seen, c.phases) << c.name;
    }
}

TEST(InputSystem, MovesAddUpAndTheReleaseSetsTheEndPosition) {
    HeadlessHost host;
    InputSystem& in = *host.GetSystem<InputSystem>();
    in.TouchDown(100, 100);
    host.Step();
    // Both moves fall between two frames and become one Moved phase. Its delta runs from the last
    // frame's position to the final one: 130 - 100 = 30 and 90 - 100 = -10.
    in.TouchMove(110, 100);
    in.TouchMove(130, 90);
    host.Step();
    const Touch& t = in.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{130, 90}));
    EXPECT_EQ(t.deltaPosition, (Vec2{30, -10}));
    host.Step();
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{0, 0})) << "a still frame has no movement";
    // The release point differs from the last move, and no move is fed for it, so the end position
    // can only come from the release itself.
    in.TouchUp(140, 80);
    host.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{140, 80}));
}

TEST(InputSystem, MouseIsFingerZeroAndThePointer) {
    HeadlessHost host;
    InputSystem& in = *host.GetSystem<InputSystem>();
    in.PointerMove(300, 400);
    host.Step();
    EXPECT_EQ(in.touchCount(), 0) << "hovering is not a touch";
    EXPECT_EQ(in.mousePosition(), (Vec2{300, 400}));

    // A button event carries no position, so the touch begins where the pointer was last moved to.
    in.PointerButton(0, true);
    host.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{300, 400}));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));

    in.PointerMove(320, 380);  // dragging with the button held moves the touch
    in.PointerButton(1, true);
    host.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.mousePosition(), (Vec2{320, 380}));
    // The down state lasts for the one frame of the press, while the held state goes on until the
    // release.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonDown(1));

    in.PointerButton(0, false);
    host.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetMouseButton(1)) << "the right button is its own";
    // The touch leaves after its Ended frame although button 1 is still held, so that button makes
    // no touch of its own.
    host.Step();
    EXPECT_EQ(in.touchCount(), 0);
    // The pointer keeps its last place when the touch is gone.
    EXPECT_EQ(in.mousePosition(), (Vec2{320, 380}));
}

TEST(InputSystem, FingersKeepTheOrderTheyWentDownIn) {
    HeadlessHost host;
    InputSystem& in = *host.GetSystem<InputSystem>();
    // The finger with the higher id goes down first, so that ordering by id and ordering by
    // arrival give different results.
    in.TouchDown(1, 1, 3);
    host.Step();
    in.TouchDown(2, 2, 0);
    host.Step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(1).fingerId, 0);
    EXPECT_EQ(in.mousePosition(), (Vec2{2, 2})) << "the pointer is finger 0, wherever it stands";
    in.TouchUp(1, 1, 3);
    // The first frame shows finger 3 as Ended and the second drops it, after which finger 0 moves
    // up to index 0.
    host.Step(2);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
}

TEST(InputSystem, FingerIdsOutsideTheRangeAreRefusedWithALogLine) {
    HeadlessHost host;
    InputSystem& in = *host.GetSystem<InputSystem>();
    // The capture covers both the feeding and the frame, so the lines are caught whichever of the
    // two writes them.
    Log::StartCapture();
    // Valid ids run from 0 to kMaxTouches - 1, and these two calls try the first value beyond each
    // end.
    in.TouchDown(1, 1, InputSystem::kMaxTouches);
    in.TouchDown(1, 1, -1);
    host.Step();
    auto lines = Log::StopCapture();
    EXPECT_EQ(in.touchCount(), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].subsystem, "INPUT");
}

// What a frame hook sees: the touch dispatcher of the game reads input in the frame hook.
class TouchWatcher : public Component {
public:
    std::string seen;
    // Adds one letter per frame, so the string is a record of what the hook saw and in which
    // order.
    void OnFrame() override { seen += Input::touchCount() > 0 ? "BMSEC"[static_cast<int>(Input::GetTouch(0).phase)] : '-'; }
};

TEST(InputSystem, FrameHooksSeeTheFrameInput) {
    HeadlessHost host;
    auto* watcher = host.scene().CreateObject("Camera")->AddComponent<TouchWatcher>();
    host.Step();  // first-frame hook
    // The frame above has already added a letter, which would otherwise stand in front of the
    // expected ones.
    watcher->seen.clear();
    Input::TouchDown(5, 5);
    host.Step();
    Input::TouchUp(5, 5);
    // The first of these frames gives the E and the second the final dash, which shows that the
    // touch is gone for the hooks too.
    host.Step(2);
    EXPECT_EQ(watcher->seen, "BE-");
}

}  // namespace
}  // namespace grove
